// Parsing of REST targets, bodies, the Pragma session and Basic credentials.
#include "platform/rpc/Convert.h"
#include "platform/rpc/RestRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rpc::rest::RestTarget;
using rpc::rest::TargetResult;

namespace {

struct TargetCase {
    const char* target;
    TargetResult result;
    const char* cls;
    const char* method;
    bool quoted;
    std::vector<std::string> params;
};

TEST(RpcRestTarget, TableOfTargets)
{
    const std::vector<TargetCase> cases = {
        {"/datasnap/rest/TSMEvento/Eco/abc/", TargetResult::Ok, "TSMEvento", "Eco", false, {"abc"}},
        {"/datasnap/rest/TSMEvento/Eco/abc", TargetResult::Ok, "TSMEvento", "Eco", false, {"abc"}},
        {"/datasnap/rest/TSMEvento/Eco", TargetResult::Ok, "TSMEvento", "Eco", false, {}},
        {"/datasnap/rest/TSMEvento/Eco/", TargetResult::Ok, "TSMEvento", "Eco", false, {}},
        // "//" is an empty parameter; a trailing "/" ends the list once
        {"/datasnap/rest/TSMEvento/Eco//", TargetResult::Ok, "TSMEvento", "Eco", false, {""}},
        {"/datasnap/rest/TSMEvento/Eco/a//b/", TargetResult::Ok, "TSMEvento", "Eco", false, {"a", "", "b"}},
        {"/datasnap/rest/TSMEvento/Eco/a///", TargetResult::Ok, "TSMEvento", "Eco", false, {"a", "", ""}},
        // percent-decoding per segment: an encoded "/" stays inside its value, "+" stays "+"
        {"/datasnap/rest/TSMEvento/Eco/S%C3%A3o%20Paulo/a%2Fb/1+2/", TargetResult::Ok, "TSMEvento", "Eco", false,
         {"São Paulo", "a/b", "1+2"}},
        {"/datasnap/rest/T%53MEvento/Eco/", TargetResult::Ok, "TSMEvento", "Eco", false, {}},
        // quoted method names
        {"/datasnap/rest/TSMEvento/%22Gravar%22/x/", TargetResult::Ok, "TSMEvento", "Gravar", true, {"x"}},
        {"/datasnap/rest/TSMEvento/\"Gravar\"/", TargetResult::Ok, "TSMEvento", "Gravar", true, {}},
        // query string carries options only
        {"/datasnap/rest/TSMEvento/Eco/abc/?json=true", TargetResult::Ok, "TSMEvento", "Eco", false, {"abc"}},
        {"/DataSnap/REST/TSMEvento/Eco/1/", TargetResult::Ok, "TSMEvento", "Eco", false, {"1"}},
        // not found
        {"/", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest/", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest/TSMEvento", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest/TSMEvento/", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest//Eco/", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest/TSMEvento/%22%22/", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest//", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest/CloseSession//", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/rest/TSMEvento//", TargetResult::NotFound, "", "", false, {}},
        {"/datasnap/cache/1/2/", TargetResult::NotFound, "", "", false, {}},
        // malformed escapes and bytes that are not UTF-8
        {"/datasnap/rest/TSMEvento/Eco/%zz/", TargetResult::BadRequest, "", "", false, {}},
        {"/datasnap/rest/TSMEvento/Eco/abc%4", TargetResult::BadRequest, "", "", false, {}},
        {"/datasnap/rest/TSMEvento/Eco/%", TargetResult::BadRequest, "", "", false, {}},
        {"/datasnap/rest/TSMEvento/Eco/%E7/", TargetResult::BadRequest, "", "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        RestTarget t;
        ASSERT_EQ(rpc::rest::ParseRestTarget(c.target, t), c.result);
        if (c.result != TargetResult::Ok)
            continue;
        EXPECT_FALSE(t.CloseSession);
        EXPECT_EQ(t.ClassName, c.cls);
        EXPECT_EQ(t.MethodName, c.method);
        EXPECT_EQ(t.Quoted, c.quoted);
        EXPECT_EQ(t.Params, c.params);
    }
}

TEST(RpcRestTarget, CloseSession)
{
    for (const char* target : {"/datasnap/rest/CloseSession/", "/datasnap/rest/CloseSession", "/datasnap/rest/closesession/"}) {
        RestTarget t;
        ASSERT_EQ(rpc::rest::ParseRestTarget(target, t), TargetResult::Ok) << target;
        EXPECT_TRUE(t.CloseSession) << target;
    }
}

TEST(RpcRestTarget, VerbPrefixes)
{
    RestTarget plain;
    ASSERT_EQ(rpc::rest::ParseRestTarget("/datasnap/rest/C/Venda/", plain), TargetResult::Ok);
    RestTarget quoted;
    ASSERT_EQ(rpc::rest::ParseRestTarget("/datasnap/rest/C/%22Venda%22/", quoted), TargetResult::Ok);
    struct {
        const char* verb;
        const char* plainName;
    } cases[] = {{"GET", "Venda"}, {"POST", "updateVenda"}, {"PUT", "acceptVenda"}, {"DELETE", "cancelVenda"}};
    for (auto& c : cases) {
        EXPECT_EQ(rpc::rest::MethodForVerb(c.verb, plain), c.plainName);
        EXPECT_EQ(rpc::rest::MethodForVerb(c.verb, quoted), "Venda");
        // The form that takes the name out of the target names the same method.
        RestTarget p = plain, q = quoted;
        EXPECT_EQ(rpc::rest::TakeMethodForVerb(c.verb, p), c.plainName);
        EXPECT_EQ(rpc::rest::TakeMethodForVerb(c.verb, q), "Venda");
    }
    EXPECT_FALSE(rpc::rest::MethodForVerb("PATCH", plain).has_value());
    EXPECT_FALSE(rpc::rest::MethodForVerb("OPTIONS", plain).has_value());
    RestTarget p = plain;
    EXPECT_FALSE(rpc::rest::TakeMethodForVerb("PATCH", p).has_value());
}

TEST(RpcRestBody, Parameters)
{
    struct {
        const char* body;
        bool ok;
        const char* expected; // the parameters as a JSON array
    } cases[] = {
        {"", true, "[]"},
        {" \r\n", true, "[]"},
        {"null", true, "[null]"},
        {"\"abc\"", true, "[\"abc\"]"},
        {"12.5", true, "[12.5]"},
        {"{\"a\":1}", true, "[{\"a\":1}]"},
        {"[1,2]", true, "[[1,2]]"},
        {"{\"_parameters\":[1,\"x\",{\"b\":true}]}", true, "[1,\"x\",{\"b\":true}]"},
        {"{\"_parameters\":[]}", true, "[]"},
        // an object that only looks like the wrapper is one raw value
        {"{\"_parameters\":1}", true, "[{\"_parameters\":1}]"},
        {"{\"_parameters\":[1],\"x\":2}", true, "[{\"_parameters\":[1],\"x\":2}]"},
        {"{\"a\":", false, ""},
        {"[1,2", false, ""},
        {"abc", false, ""},
        {"1 2", false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        boost::json::array out;
        std::string error;
        ASSERT_EQ(rpc::rest::ParseBodyParameters(c.body, out, error), c.ok);
        if (c.ok)
            EXPECT_EQ(rpc::SerializeJson(out), c.expected);
        else
            EXPECT_FALSE(error.empty());
    }
}

TEST(RpcRestBody, DeepNestingIsRefusedNotACrash)
{
    std::string deep(100000, '[');
    boost::json::array out;
    std::string error;
    EXPECT_FALSE(rpc::rest::ParseBodyParameters(deep, out, error));
}

TEST(RpcRestHeaders, PragmaSession)
{
    EXPECT_EQ(rpc::rest::PragmaSession("dssession=123.456.789"), "123.456.789");
    EXPECT_EQ(rpc::rest::PragmaSession("dssession=123.456.789,dssessionexpires=1199984"), "123.456.789");
    EXPECT_EQ(rpc::rest::PragmaSession("no-cache, dssession=1.2.3"), "1.2.3");
    EXPECT_EQ(rpc::rest::PragmaSession("DSSession = 1.2.3 ; other=1"), "1.2.3");
    EXPECT_EQ(rpc::rest::PragmaSession("no-cache"), "");
    EXPECT_EQ(rpc::rest::PragmaSession("dssessionexpires=100"), "");
    // The part of the header itself: the same text, inside the header.
    const std::string pragma = "no-cache, dssession = 1.2.3 ;x=1";
    const std::string_view sid = rpc::rest::PragmaSessionOf(pragma);
    EXPECT_EQ(sid, "1.2.3");
    EXPECT_TRUE(sid.data() >= pragma.data() && sid.data() + sid.size() <= pragma.data() + pragma.size());
    EXPECT_EQ(rpc::rest::PragmaValue("1.2.3", 1200000), "dssession=1.2.3,dssessionexpires=1200000");
}

TEST(RpcRestHeaders, BasicAuthorization)
{
    std::string user, password;
    ASSERT_TRUE(rpc::rest::DecodeBasicAuthorization("Basic d2ViOnNlbmhhOmNvbQ==", user, password)); // web:senha:com
    EXPECT_EQ(user, "web");
    EXPECT_EQ(password, "senha:com");
    ASSERT_TRUE(rpc::rest::DecodeBasicAuthorization("Basic Og==", user, password)); // empty:empty
    EXPECT_EQ(user, "");
    EXPECT_EQ(password, "");
    ASSERT_TRUE(rpc::rest::DecodeBasicAuthorization("basic YTpi", user, password)); // a:b, no padding needed
    EXPECT_EQ(user, "a");
    EXPECT_EQ(password, "b");
    ASSERT_TRUE(rpc::rest::DecodeBasicAuthorization("Basic YTpiYw", user, password)); // padding left out
    EXPECT_EQ(password, "bc");
    EXPECT_FALSE(rpc::rest::DecodeBasicAuthorization("Bearer abc", user, password));
    EXPECT_FALSE(rpc::rest::DecodeBasicAuthorization("Basic ", user, password));
    EXPECT_FALSE(rpc::rest::DecodeBasicAuthorization("Basic !!!!", user, password));
    EXPECT_FALSE(rpc::rest::DecodeBasicAuthorization("Basic YWJj", user, password)); // "abc": no colon
}

} // namespace
