#include "platform/rpc/TransportLoop.h"

#include "platform/rpc/ServerInternal.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <exception>

namespace rpc::detail {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

void Listener::Start(Settings settings)
{
    settings_ = std::move(settings);
    acceptor_ = nets_.StartListening(settings_.Threads, settings_.MaxHelpers, settings_.Address, settings_.Port,
                                     settings_.Kind);
    io_ = &nets_.First();
    boundPort_ = acceptor_->local_endpoint().port();
    acceptRetry_ = std::make_unique<asio::steady_timer>(*io_);
    sweep_ = std::make_unique<asio::steady_timer>(*io_);
    stopping_ = false;
    Accept();
    Every(*sweep_, kSweepPeriod, stopping_, [this] { owner_.Sweep(); });
}

void Listener::Stop(InflightCounter& inflight)
{
    stopping_ = true;
    asio::post(*io_, [this] {
        boost::system::error_code ec;
        acceptor_->close(ec);
        acceptRetry_->cancel();
        sweep_->cancel();
        owner_.CloseConnections();
    });
    inflight.WaitIdle();
    nets_.Stop();
    // A network thread may have posted a job after the wait above and before it ended (it saw
    // `stopping` still false): that job holds a connection whose socket needs the context alive.
    inflight.WaitIdle();
    owner_.ConnectionsEnded();
    acceptRetry_.reset();
    sweep_.reset();
    acceptor_.reset();
    nets_.Reset(); // destroys the connections still waiting on it
    io_ = nullptr;
    stopping_ = false;
}

void Listener::Accept()
{
    asio::io_context& context = nets_.Next();
    try {
        AcceptOn(context);
    } catch (const std::exception&) {
        // the system refused what the accept needs: try again in a while
        After(*acceptRetry_, kAcceptPause, stopping_, [this] { Accept(); });
    }
}

void Listener::AcceptOn(asio::io_context& context)
{
    acceptor_->async_accept(asio::make_strand(context), [this, &context](boost::system::error_code ec, tcp::socket socket) {
        if (ec) {
            if (ec == asio::error::operation_aborted || stopping_ || !acceptor_->is_open())
                return;
            if (AcceptMustWait(ec))
                // out of descriptors or memory: pause instead of spinning
                return After(*acceptRetry_, kAcceptPause, stopping_, [this] { Accept(); });
            return Accept();
        }
        if (stopping_)
            return;
        if (owner_.OpenConnections() >= settings_.MaxConnections) {
            RefuseConnection(socket, settings_.Refusal);
            return Accept();
        }
        boost::system::error_code nd;
        socket.set_option(tcp::no_delay(true), nd);
        owner_.Take(std::move(socket), context);
        Accept();
    });
}

} // namespace rpc::detail
