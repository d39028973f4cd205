#pragma once
// The runtime's exception classes. Every error the business code raises is an Exception whose
// Message reaches the client unchanged; ClassName() gives the class name the runtime would report
// ("Exception", "EConvertError", ...), which some handlers compare. One raised inside an
// ExceptionTraceScope carries the call stack of the point that raised it (StackTrace.h), which the
// handler closing the scope prints in the service log; elsewhere (a refused call, a validation
// message) it carries none and costs what a plain std::runtime_error costs.
#include "platform/rtl/StackTrace.h"

#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
public:
    // Inside an ExceptionTraceScope of the raising thread, takes the call stack of the caller (the
    // raising point), without this constructor's frame.
    explicit Exception(const std::string& message);
    const std::string Message() const { return what(); }
    virtual const char* ClassName() const { return "Exception"; }
    const TStackTrace& StackTrace() const { return trace_; }

private:
    TStackTrace trace_;
};

// While one lives on a thread, the exceptions of the runtime raised on that thread take their call
// stack. A handler that logs an error with its trace (host::ErrorWithTrace) opens one around the code
// it guards: the unwinding has gone past the raising point by the time the handler runs, so the
// stack can only be taken when the exception is made. Scopes nest.
class ExceptionTraceScope {
public:
    ExceptionTraceScope() noexcept;
    ~ExceptionTraceScope();
    ExceptionTraceScope(const ExceptionTraceScope&) = delete;
    ExceptionTraceScope& operator=(const ExceptionTraceScope&) = delete;

    static bool Active() noexcept;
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
