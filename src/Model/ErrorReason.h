#pragma once

#include <QString>

// Why a file-system call failed, for the end of a sentence, translated: our words for the
// usual causes, the system's own otherwise.
namespace ErrorReason {

QString of(int error);

} // namespace ErrorReason
