#pragma once
// The message of the exception of type E that f raises, or "(no error)" when it raises none. An
// exception of another type passes through and fails the test.
#include <exception>
#include <string>

namespace korvane::test {

template <class E = std::exception, class F>
std::string ErrorMessage(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace korvane::test
