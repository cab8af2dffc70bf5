/*
 * Ends the process with exit status 3, whatever the arguments.
 */
#include "Scan/Export.h"

#include <cstdlib>

namespace Export {

void run(const std::vector<std::string>&)
{
    std::exit(3);
}

} // namespace Export
