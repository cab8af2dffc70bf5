#include "App/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    CommandLine::dispatch(std::vector<std::string>(argv, argv + argc));
    std::fputs("korvex : la fenêtre n'est pas encore disponible ; utilisez --bench ou --export.\n", stderr);
    return 0;
}
