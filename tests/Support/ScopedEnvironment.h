/*
 * The constructor notes each variable's current value before applying the new one, and the
 * destructor applies those notes backwards. An absent variable is noted as nullopt, distinct from
 * an empty one, and is unset again.
 */
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets (or, given nothing, unsets) environment variables for its lifetime and puts back
// what was there before, in reverse order.
class ScopedEnvironment {
public:
    using Setting = std::pair<std::string, std::optional<std::string>>;

    explicit ScopedEnvironment(std::initializer_list<Setting> settings)
    {
        for (const auto& [name, value] : settings) {
            const char* before = std::getenv(name.c_str());
            // Copied before apply(), since setenv may invalidate the pointer from getenv.
            saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            apply(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        // When a name is given twice, its second note holds the first setting's value; going
        // backwards ends on the original.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            apply(it->first, it->second);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void apply(const std::string& name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    std::vector<Setting> saved_;
};
