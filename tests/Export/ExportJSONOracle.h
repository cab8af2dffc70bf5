#pragma once

#include "Export/ExportJSON.h"

#include <string>

// The JSON export as it was written before it became a stream: the whole document built in
// memory by recursion, then dumped by the library. Kept unchanged as the reference the
// stream must match byte for byte.
std::string oracleJSON(const ExportDocument& document);
