// A system library opened at run time, for what only some runs use (the sound mixer, the network), so a
// run that never needs it does not map it and the libraries it depends on. Once open it stays open for
// the rest of the process: threads may still be inside it while the program ends.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
public:
    // `fileName` is found as the system's loader finds libraries, e.g. "libcurl.so.4".
    explicit SharedLibrary(const char* fileName);

    bool Opened() const { return handle_ != nullptr; }
    // Why it is not open, or which function was missing.
    const std::string& Error() const { return error_; }

    // Points `function` at the library's `symbol`; false, with the reason in Error(), when it has none.
    template <class Fn> bool Find(const char* symbol, Fn& function) {
        function = reinterpret_cast<Fn>(FindSymbol(symbol));
        return function != nullptr;
    }

private:
    void* FindSymbol(const char* symbol);

    std::string fileName_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace engine
