/*
 * Returns an empty string whatever tree, options or accounting it gets.
 */
#include "Scan/ExportSVG.h"

namespace ExportSVGBuilder {

std::string buildSVG(const FileNode&, const ExportOptions&, bool, const ExportAccounting&, int64_t)
{
    return {};
}

} // namespace ExportSVGBuilder
