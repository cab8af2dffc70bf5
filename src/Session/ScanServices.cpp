/*
 * Fills the two callables that have no default in the header.
 */
#include "Session/ScanServices.h"

#include "Access/DiskAccess.h"
#include "Scan/DiskScanner.h"

ScanServices::ScanServices()
    : makeScanner([] { return std::make_shared<DiskScanner>(); })
    , hasFullDiskAccess(DiskAccess::hasFullDiskAccess)
{
}
