// The one translation unit that compiles Boost.JSON (header-only use of the library).
#include <boost/json/src.hpp>
