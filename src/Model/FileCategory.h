#pragma once

#include <cstdint>

// The eight file families, stored as their 8-bit value.
enum class FileCategory : uint8_t { autre, video, image, audio, document, code, application, archive };
