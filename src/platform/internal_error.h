// The internal-error policy: every selection over a closed set of codes (kinds, menu
// indexes, button keys, job states) that meets a code outside the set ends here. The
// error travels to the command boundary, where the GUI shows it and the program goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace kova::platform {

inline constexpr int kInternalErrorCode = 51;

class InternalError : public std::runtime_error {
public:
    InternalError(int code, const std::string& where);
    int code() const { return code_; }
    const std::string& where() const { return where_; }

private:
    int code_;
    std::string where_;
};

// Raises the internal error 51; `where` names the routine and the unexpected value.
[[noreturn]] void raiseInternalError(const std::string& where);

} // namespace kova::platform
