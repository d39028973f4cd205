/*
 * Holds the method table of a server class and carries a call from names to the method. FindCalled
 * resolves class and method, then InvokeFound gets the session's module instance and runs the
 * method on it. The free Invoke joins the two for calls made in process, while ServerAccess::Call
 * puts authorization between them.
 */
#include "platform/rpc/ServerClass.h"

#include "platform/rpc/CallContext.h"
#include "platform/rpc/Echo.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerInternal.h"

namespace rpc {

// Counts what the client must send: every parameter except the pure Out ones.
std::size_t TDSMethod::InputCount() const
{
    std::size_t n = 0;
    for (auto& p : params_)
        if (p.Direction != TDSParamDirection::Out)
            ++n;
    return n;
}

namespace detail {

void ThrowInputCount(std::size_t expected, std::size_t given)
{
    throw rtl::Exception("Número de parâmetros inválido: esperados " + std::to_string(expected) + ", recebidos " +
                         std::to_string(given));
}

std::pair<TDSServerClass*, const TDSMethod*> FindCalled(TDSServer& server, std::string_view moduleClassName,
                                                        std::string_view methodName)
{
    TDSServerClass* cls = server.FindServerClass(moduleClassName);
    if (!cls)
        throw EDSMethodNotFound("Classe não encontrada: " + EchoText(moduleClassName));
    const TDSMethod* method = cls->FindMethod(methodName);
    // The class name is given as registered, while the unknown method name is the caller's text
    // and goes through EchoText.
    if (!method)
        throw EDSMethodNotFound("Método não encontrado: " + cls->ModuleClassName() + "." + EchoText(methodName));
    return {cls, method};
}

boost::json::array InvokeFound(TDSSession& session, const TDSServerClass& cls, const TDSMethod& method,
                               const boost::json::array& inputs)
{
    // The destructor marks activity again at the end, also when the method throws, so a long call
    // counts as activity when it finishes and not just when it starts.
    struct Activity {
        TDSSession& s;
        ~Activity() { s.MarkActivity(); }
    } activity{session};
    session.MarkActivity();
    session.CountCall();
    ScopedCallSession scope(session);
    // The lambda creates the module through the class's factory if the session asks for it. The
    // local shared_ptr keeps the instance alive until the method returns.
    std::shared_ptr<void> module = session.ModuleInstance(&cls, [&cls] { return cls.CreateModule(); });
    return method.Invoke(module.get(), inputs);
}

} // namespace detail

TDSServerClass::TDSServerClass(std::string name, std::string moduleClassName, Factory factory)
    : name_(std::move(name)), moduleClassName_(std::move(moduleClassName)), factory_(std::move(factory))
{
}

TDSServerClass::~TDSServerClass() = default;

void TDSServerClass::AddMethod(TDSMethod method)
{
    std::string key = detail::LowerAscii(method.Name());
    // Keys are lower-case, so overloads or names differing only in case cannot coexist.
    if (methods_.count(key))
        throw std::logic_error("rpc: " + moduleClassName_ + "." + method.Name() + " registered twice");
    methods_.emplace(std::move(key), std::move(method));
}

const TDSMethod* TDSServerClass::FindMethod(std::string_view name) const
{
    auto it = methods_.find(detail::LowerKey(name));
    return it == methods_.end() ? nullptr : &it->second;
}

std::vector<const TDSMethod*> TDSServerClass::Methods() const
{
    std::vector<const TDSMethod*> out;
    for (auto& [k, m] : methods_)
        out.push_back(&m);
    return out;
}

void TDSServerClass::Attach(TDSServer& server, std::unique_ptr<TDSServerClass> cls)
{
    server.AddServerClass(std::move(cls));
}

// Exceptions reach the caller unchanged, and neither Authorize nor OnCallEnd is involved.
boost::json::array Invoke(TDSServer& server, TDSSession& session, std::string_view moduleClassName,
                          std::string_view methodName, const boost::json::array& inputs)
{
    auto [cls, method] = detail::FindCalled(server, moduleClassName, methodName);
    return detail::InvokeFound(session, *cls, *method, inputs);
}

} // namespace rpc
