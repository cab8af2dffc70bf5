#include <cstdio>

int main(int, char**)
{
    std::fputs("korvex: la fenêtre n'existe pas encore ; utilisez --bench <dossier>.\n", stderr);
    return 0;
}
