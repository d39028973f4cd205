#pragma once
// The runtime's exception classes. Every error the business code raises is an Exception whose
// Message reaches the client unchanged; ClassName() gives the class name the runtime would report
// ("Exception", "EConvertError", ...), which some handlers compare. Each one carries the call stack
// of the point that raised it (StackTrace.h), which the service log prints with infrastructure errors.
#include "platform/rtl/StackTrace.h"

#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
public:
    // Takes the call stack of the caller (the raising point), without this constructor's frame.
    explicit Exception(const std::string& message);
    const std::string Message() const { return what(); }
    virtual const char* ClassName() const { return "Exception"; }
    const TStackTrace& StackTrace() const { return trace_; }

private:
    TStackTrace trace_;
};

#define RTL_EXCEPTION_CLASS(Name, Base)                                            \
    class Name : public Base {                                                     \
    public:                                                                        \
        using Base::Base;                                                          \
        const char* ClassName() const override { return #Name; }                   \
    }

RTL_EXCEPTION_CLASS(EConvertError, Exception);
RTL_EXCEPTION_CLASS(EVariantError, Exception);
RTL_EXCEPTION_CLASS(EVariantTypeCastError, EVariantError);
RTL_EXCEPTION_CLASS(EVariantOverflowError, EVariantError);
RTL_EXCEPTION_CLASS(EOverflow, Exception);
RTL_EXCEPTION_CLASS(EInvalidOp, Exception);
RTL_EXCEPTION_CLASS(EZeroDivide, Exception);
RTL_EXCEPTION_CLASS(EListError, Exception);
RTL_EXCEPTION_CLASS(EStringListError, EListError);
RTL_EXCEPTION_CLASS(EArgumentException, Exception);
RTL_EXCEPTION_CLASS(EDatabaseError, Exception);
RTL_EXCEPTION_CLASS(EInOutError, Exception);

// The silent abort: ends an operation without an error text of its own ("Operation aborted").
class EAbort : public Exception {
public:
    EAbort();
    const char* ClassName() const override { return "EAbort"; }
};

// Raises EAbort.
[[noreturn]] void Abort();

// The class name of any exception: ClassName() for ours, "Exception" for a std::exception.
const char* ExceptionClassName(const std::exception& e);

} // namespace rtl
