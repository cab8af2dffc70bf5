#pragma once

#include <clocale>
#include <string>

// Puts a French numeric locale (decimal comma for printf) in force for one scope, when the
// system has one installed; the previous numeric locale comes back at the end of the scope.
class FrenchNumbers {
public:
    FrenchNumbers()
        : previous_(std::setlocale(LC_NUMERIC, nullptr))
    {
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                active_ = true;
                break;
            }
        }
    }
    ~FrenchNumbers() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    FrenchNumbers(const FrenchNumbers&) = delete;
    FrenchNumbers& operator=(const FrenchNumbers&) = delete;

    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};
