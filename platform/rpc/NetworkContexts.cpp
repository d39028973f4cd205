#include "platform/rpc/NetworkContexts.h"

#include "platform/rpc/TransportLoop.h"
#include "platform/rtl/Exceptions.h"

#include <boost/asio/post.hpp>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace rpc::detail {

namespace {


// How long every thread of a context may be inside calls before a helper joins it. Under load a call
// may wait a few milliseconds on a busy database: lending a helper then buys nothing and costs
// wake-ups, so the patience is above that.
constexpr std::int64_t kPatience = std::chrono::nanoseconds(std::chrono::milliseconds(10)).count();
// How long a lent helper waits for work of its context before it looks whether the calls are over.
constexpr std::chrono::milliseconds kHelperSlice{5};
// How often the watcher looks while calls run: half the patience, so that a context caught in a slow
// call gets its helper within one and a half patiences.
constexpr std::chrono::milliseconds kLook{5};
// Looks without a call running, after which the watcher sleeps until a call starts.
constexpr int kIdleLooks = 10;

// A request or answer this big or bigger leaves memory to give back once idle.
constexpr std::size_t kLargeMessage = 256 * 1024;
// Trims still due: a large message asks for two, one when the server falls idle and one at the
// watcher's next idle look, for what was freed after the first (answers still being written).
std::atomic<int> trimsDue{0};

// Under AddressSanitizer glibc's allocator holds none of the server's memory and was never set up:
// its lazy set-up is not safe against a second thread, and each transport's watcher trims.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcAllocates = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kGlibcAllocates = false;
#else
constexpr bool kGlibcAllocates = true;
#endif
#else
constexpr bool kGlibcAllocates = true;
#endif

void TrimAfterLargeAnswers()
{
    int due = trimsDue.load();
    while (due > 0 && !trimsDue.compare_exchange_weak(due, due - 1)) {
    }
    if (due > 0 && kGlibcAllocates)
        ::malloc_trim(0);
}


} // namespace

void NoteLargeMessage(std::size_t bytes)
{
    if (bytes >= kLargeMessage && trimsDue.load(std::memory_order_relaxed) != 2)
        trimsDue.store(2, std::memory_order_relaxed);
}

NetworkContexts::~NetworkContexts()
{
    Stop();
    Reset();
}

void NetworkContexts::Start(int contexts, HelperLimits helpers)
{
    helpers.Max = std::max(1, helpers.Max);
    helpers.Base = std::clamp(helpers.Base, 0, helpers.Max);
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        limits_ = helpers;
    }
    for (int i = 0; i < contexts; ++i) {
        auto c = std::make_unique<NetworkContext>();
        c->work.emplace(c->io.get_executor());
        // A context makes its reactor (descriptors of its own) when its first socket is made; made
        // then, with the descriptors run out, it would raise inside the accept loop. Made here, a
        // shortage fails the start instead.
        boost::asio::ip::tcp::socket probe(c->io);
        contexts_.push_back(std::move(c));
    }
    for (auto& c : contexts_)
        threads_.emplace_back([this, ctx = c.get()] { Run(*ctx); });
    threads_.emplace_back([this] { Watch(); });
    std::lock_guard lock(mutex_);
    for (int i = 0; i < limits_.Base; ++i)
        StartHelper();
}

std::unique_ptr<boost::asio::ip::tcp::acceptor> NetworkContexts::StartListening(int contexts, int maxHelpers,
                                                                                const std::string& address,
                                                                                std::uint16_t port, const char* kind)
{
    using boost::asio::ip::tcp;
    HelperLimits limits;
    limits.Max = std::max(1, maxHelpers);
    limits.Base = std::min(limits.Max, std::max(2, contexts / 4));
    Start(contexts, limits);
    try {
        tcp::endpoint ep(boost::asio::ip::make_address(address), port);
        auto acceptor = std::make_unique<tcp::acceptor>(First());
        acceptor->open(ep.protocol());
        acceptor->set_option(boost::asio::socket_base::reuse_address(true));
        acceptor->bind(ep);
        acceptor->listen(boost::asio::socket_base::max_listen_connections);
        return acceptor;
    } catch (const std::exception& e) {
        Stop();
        Reset();
        throw rtl::Exception(std::string("Não foi possível abrir a porta ") + kind + " " + std::to_string(port) + ": " +
                             e.what());
    }
}

void NetworkContexts::Run(NetworkContext& c)
{
    c.threads.fetch_add(1);
    // A handler that raises must not end the thread and leave its connections unserved.
    for (;;) {
        try {
            c.io.run();
            break;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "rpc: a network handler raised: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "rpc: a network handler raised\n");
        }
    }
    c.threads.fetch_sub(1);
}

void NetworkContexts::Stop()
{
    std::list<Helper> helpers;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
    }
    wake_.notify_all();
    watchWake_.notify_all();
    for (auto& c : contexts_) {
        c->work.reset();
        c->io.stop();
    }
    for (auto& t : threads_)
        t.join();
    threads_.clear();
    // The watcher is gone: no helper starts any more.
    {
        std::lock_guard lock(mutex_);
        helpers.swap(helpers_);
    }
    for (auto& h : helpers)
        h.thread.join();
}

void NetworkContexts::Reset()
{
    contexts_.clear();
    needHelp_.clear();
}

boost::asio::io_context& NetworkContexts::Next()
{
    return contexts_[next_.fetch_add(1, std::memory_order_relaxed) % contexts_.size()]->io;
}

std::vector<boost::asio::io_context*> NetworkContexts::All()
{
    std::vector<boost::asio::io_context*> out;
    for (auto& c : contexts_)
        out.push_back(&c->io);
    return out;
}

NetworkContexts::CallScope::CallScope(NetworkContexts& owner, boost::asio::io_context& io)
{
    for (auto& c : owner.contexts_)
        if (&c->io == &io) {
            context_ = c.get();
            break;
        }
    if (!context_)
        return;
    owner_ = &owner;
    if (context_->inCall.fetch_add(1) + 1 >= context_->threads.load()) {
        std::int64_t zero = 0;
        context_->allBusySince.compare_exchange_strong(zero, SteadyNowNs());
    }
    // The count goes up before the flag is read, and the watcher sets the flag before it reads the
    // count (both sequentially consistent): one of the two sees the other, so no call goes unwatched.
    if (owner.calls_.fetch_add(1) == 0 && owner.watcherAsleep_.load()) {
        std::lock_guard lock(owner.mutex_);
        owner.watchWake_.notify_one();
    }
}

NetworkContexts::CallScope::~CallScope()
{
    if (!context_)
        return;
    context_->inCall.fetch_sub(1);
    context_->allBusySince.store(0);
    owner_->calls_.fetch_sub(1);
}

void NetworkContexts::StartHelper()
{
    Helper& h = helpers_.emplace_back();
    ++helperCount_;
    h.thread = std::thread([this, p = &h] { Help(p); });
}

std::vector<std::thread> NetworkContexts::TakeDoneHelpers()
{
    std::vector<std::thread> done;
    for (auto it = helpers_.begin(); it != helpers_.end();) {
        if (it->done) {
            done.push_back(std::move(it->thread));
            it = helpers_.erase(it);
        } else {
            ++it;
        }
    }
    return done;
}

// Every look: a context whose threads have all been inside calls for a while gets a helper,
// started anew when none is free. After kIdleLooks looks in a row without a call running it sleeps
// until a call starts.
void NetworkContexts::Watch()
{
    std::unique_lock lock(mutex_);
    int idleLooks = 0;
    while (!stopping_) {
        if (idleLooks >= kIdleLooks) {
            lock.unlock();
            TrimAfterLargeAnswers();
            lock.lock();
            if (stopping_)
                break;
            watcherAsleep_.store(true);
            // Helpers above the base end after IdleEnd: wake to join them.
            watchWake_.wait_for(lock, limits_.IdleEnd, [&] { return stopping_ || calls_.load() > 0; });
            watcherAsleep_.store(false);
            idleLooks = calls_.load() > 0 ? 0 : kIdleLooks;
        } else {
            watchWake_.wait_for(lock, kLook);
        }
        if (stopping_)
            break;
        if (calls_.load() > 0)
            idleLooks = 0;
        else if (idleLooks < kIdleLooks)
            ++idleLooks;
        const std::int64_t now = SteadyNowNs();
        bool any = false;
        for (auto& c : contexts_) {
            const std::int64_t since = c->allBusySince.load();
            int none = 0;
            if (since != 0 && now - since > kPatience && c->helperPending.compare_exchange_strong(none, 1)) {
                needHelp_.push_back(c.get());
                any = true;
            }
        }
        if (any) {
            const int missing = static_cast<int>(needHelp_.size()) - idleHelpers_;
            for (int i = 0; i < missing && helperCount_ < limits_.Max; ++i)
                StartHelper();
            wake_.notify_all();
        }
        std::vector<std::thread> done = TakeDoneHelpers();
        if (!done.empty()) {
            lock.unlock();
            for (auto& t : done)
                t.join();
            lock.lock();
        }
    }
}

// Serves a context in need until no call of it is running any more.
void NetworkContexts::Serve(NetworkContext& c)
{
    c.threads.fetch_add(1);
    c.allBusySince.store(0);  // a thread of it is free again
    c.helperPending.store(0); // should this one be caught in a call too, another may come
    while (c.inCall.load() > 0 && !c.io.stopped())
        c.io.run_one_for(kHelperSlice);
    c.threads.fetch_sub(1);
    // run_one leaves the continuations its last handler queued (the next step of a long write, say)
    // in the context's queue without waking a thread: wake one, or they wait for ever.
    boost::asio::post(c.io, [] {});
}

void NetworkContexts::Help(Helper* self)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idleHelpers_;
        bool work = wake_.wait_for(lock, limits_.IdleEnd, [&] { return stopping_ || !needHelp_.empty(); });
        --idleHelpers_;
        if (stopping_)
            break;
        if (!work) {
            if (helperCount_ > limits_.Base)
                break;
            continue;
        }
        NetworkContext* c = needHelp_.back();
        needHelp_.pop_back();
        lock.unlock();
        Serve(*c);
        lock.lock();
    }
    --helperCount_;
    self->done = true;
}

} // namespace rpc::detail
