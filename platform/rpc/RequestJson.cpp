// Request texts read with their byte arrays kept as bytes (Convert.h, TryParseRequestJson).
//
// The reader is Boost.JSON's own (basic_parser, the same grammar, options, limits and error codes as
// boost::json::parse) with a handler that builds the value as the library's does, except for the
// innermost open array: while every element read so far is an integer 0..255, its elements go into
// a byte buffer instead of the value stack. Any other element (or a nested array or object) puts the
// buffered numbers on the stack and the array goes on as usual; an array that ends all bytes, with
// at least kRequestBytesMin of them, becomes one marker.
#include "platform/rpc/Convert.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <utility>

namespace rpc {

namespace bj = boost::json;

namespace {

struct ByteArrayHandler {
    static constexpr std::size_t max_object_size = bj::object::max_size();
    static constexpr std::size_t max_array_size = bj::array::max_size();
    static constexpr std::size_t max_key_size = bj::string::max_size();
    static constexpr std::size_t max_string_size = bj::string::max_size();

    // The value stack starts in a buffer on the caller's stack, as boost::json::parse's does.
    ByteArrayHandler(unsigned char* temp, std::size_t size) : st(bj::storage_ptr(), temp, size) {}

    bj::value_stack st;
    std::vector<rtl::TBytes>* bytes = nullptr;
    rtl::TBytes pending; // the numbers of the innermost array, while all are bytes
    bool collecting = false;

    // The innermost array is no byte array after all: its numbers go on the stack.
    void Settle()
    {
        if (!collecting)
            return;
        for (std::uint8_t b : pending)
            st.push_int64(b);
        pending.clear();
        collecting = false;
    }

    bool on_document_begin(bj::error_code&) { return true; }
    bool on_document_end(bj::error_code&) { return true; }
    bool on_object_begin(bj::error_code&)
    {
        Settle();
        return true;
    }
    bool on_object_end(std::size_t n, bj::error_code&)
    {
        st.push_object(n);
        return true;
    }
    bool on_array_begin(bj::error_code&)
    {
        Settle();
        collecting = true;
        return true;
    }
    bool on_array_end(std::size_t n, bj::error_code&)
    {
        if (collecting && pending.size() >= kRequestBytesMin) {
            bytes->push_back(std::move(pending));
            pending = rtl::TBytes();
            collecting = false;
            st.push_double(json::DeferredBytesMarker(bytes->size() - 1).get_double());
            return true;
        }
        Settle();
        st.push_array(n);
        return true;
    }
    bool on_key_part(bj::string_view s, std::size_t, bj::error_code&)
    {
        st.push_chars(s);
        return true;
    }
    bool on_key(bj::string_view s, std::size_t, bj::error_code&)
    {
        st.push_key(s);
        return true;
    }
    bool on_string_part(bj::string_view s, std::size_t, bj::error_code&)
    {
        Settle();
        st.push_chars(s);
        return true;
    }
    bool on_string(bj::string_view s, std::size_t, bj::error_code&)
    {
        Settle();
        st.push_string(s);
        return true;
    }
    bool on_number_part(bj::string_view, bj::error_code&) { return true; }
    bool on_int64(std::int64_t i, bj::string_view, bj::error_code&)
    {
        if (collecting && i >= 0 && i <= 255) {
            pending.push_back(static_cast<std::uint8_t>(i));
            return true;
        }
        Settle();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, bj::string_view, bj::error_code&)
    {
        Settle();
        st.push_uint64(u);
        return true;
    }
    bool on_double(double d, bj::string_view, bj::error_code&)
    {
        Settle();
        st.push_double(d);
        return true;
    }
    bool on_bool(bool b, bj::error_code&)
    {
        Settle();
        st.push_bool(b);
        return true;
    }
    bool on_null(bj::error_code&)
    {
        Settle();
        st.push_null();
        return true;
    }
    bool on_comment_part(bj::string_view, bj::error_code&) { return true; }
    bool on_comment(bj::string_view, bj::error_code&) { return true; }
};

thread_local const std::vector<rtl::TBytes>* tlsRequestBytes = nullptr;

void PutBytesBack(bj::value& v, const std::vector<rtl::TBytes>& bytes)
{
    switch (v.kind()) {
    case bj::kind::double_: {
        std::size_t i = 0;
        if (json::IsDeferredBytesMarker(v, i) && i < bytes.size()) {
            bj::array a(v.storage());
            a.reserve(bytes[i].size());
            for (std::uint8_t b : bytes[i])
                a.emplace_back(static_cast<std::int64_t>(b));
            v = std::move(a);
        }
        break;
    }
    case bj::kind::array:
        for (bj::value& e : v.get_array())
            PutBytesBack(e, bytes);
        break;
    case bj::kind::object:
        for (auto& kv : v.get_object())
            PutBytesBack(kv.value(), bytes);
        break;
    default:
        break;
    }
}

} // namespace

bool HoldsRequestBytes(const bj::value& v)
{
    std::size_t i = 0;
    switch (v.kind()) {
    case bj::kind::double_: return json::IsDeferredBytesMarker(v, i);
    case bj::kind::array:
        for (const bj::value& e : v.get_array())
            if (HoldsRequestBytes(e))
                return true;
        return false;
    case bj::kind::object:
        for (const auto& kv : v.get_object())
            if (HoldsRequestBytes(kv.value()))
                return true;
        return false;
    default: return false;
    }
}

bool TryParseRequestJson(std::string_view text, bj::value& out, std::vector<rtl::TBytes>& bytes, std::string& error,
                         std::size_t maxDepth)
{
    bj::parse_options opt;
    opt.max_depth = maxDepth;
    const std::size_t before = bytes.size();
    unsigned char temp[BOOST_JSON_STACK_BUFFER_SIZE];
    bj::basic_parser<ByteArrayHandler> p(opt, temp, sizeof temp);
    p.handler().st.reset();
    p.handler().bytes = &bytes;
    bj::error_code ec;
    const std::size_t n = p.write_some(false, text.data(), text.size(), ec);
    if (!ec && n < text.size())
        ec = bj::error::extra_data;
    if (ec) {
        bytes.resize(before);
        error = ec.message();
        return false;
    }
    out = p.handler().st.release();
    return true;
}

bj::value WithRequestBytes(const bj::value& v, const std::vector<rtl::TBytes>& bytes)
{
    if (bytes.empty() || !HoldsRequestBytes(v))
        return v;
    bj::value copy = v;
    PutBytesBack(copy, bytes);
    return copy;
}

const rtl::TBytes* RequestBytesOf(const bj::value& v, const std::vector<rtl::TBytes>& bytes)
{
    std::size_t i = 0;
    if (!json::IsDeferredBytesMarker(v, i) || i >= bytes.size())
        return nullptr;
    return &bytes[i];
}

namespace detail {

RequestBytesScope::RequestBytesScope(const std::vector<rtl::TBytes>* bytes) : previous_(tlsRequestBytes)
{
    tlsRequestBytes = bytes && !bytes->empty() ? bytes : nullptr;
}

RequestBytesScope::~RequestBytesScope() { tlsRequestBytes = previous_; }

const std::vector<rtl::TBytes>* TakeRequestBytes() { return std::exchange(tlsRequestBytes, nullptr); }

} // namespace detail

} // namespace rpc
