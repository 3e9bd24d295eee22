#include "Simulator/Network/Network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using sim::Fault;
using sim::HTTPOutcome;
using sim::Reply;
using sim::URLError;

constexpr const char* host = "config.example";

HTTPOutcome exchange(sim::Network& network, const std::string& url) {
  return network.exchange({"GET", url, {}, std::nullopt});
}

HTTPOutcome answerOf(Reply answer) {
  sim::Network network({{host, {{"/push", std::move(answer)}}}});
  return exchange(network, "https://config.example/push");
}

Reply redirect(int status, const std::string& location) {
  return {status, {{"Location", location}}, "moved", Fault::none};
}

TEST(NetworkTest, GivesTheStatusTheHeadersAndTheBody) {
  const auto outcome = answerOf({200, {{"X-Mark", "one"}}, "body", Fault::none});
  EXPECT_FALSE(outcome.error);
  EXPECT_EQ(outcome.body, "body");
  ASSERT_TRUE(outcome.response);
  EXPECT_EQ(outcome.response->status, 200);
  EXPECT_EQ(outcome.response->url, "https://config.example/push");
  const auto& headers = outcome.response->headers;
  EXPECT_TRUE(std::any_of(headers.begin(), headers.end(), [](const auto& header) {
    return header.name == "X-Mark" && header.value == "one";
  }));
}

TEST(NetworkTest, GivesEveryStatusAsItIs) {
  for (const int status : {200, 201, 204, 304, 404, 418, 500, 503}) {
    const auto outcome = answerOf({status, {}, "", Fault::none});
    EXPECT_FALSE(outcome.error) << status;
    ASSERT_TRUE(outcome.response) << status;
    EXPECT_EQ(outcome.response->status, status);
    EXPECT_EQ(outcome.body, "");
  }
}

TEST(NetworkTest, CarriesTenMegabytesOfAnyByte) {
  std::string body(10U << 20U, '\0');
  for (std::size_t at = 0; at < body.size(); ++at) body[at] = static_cast<char>(at * 31 >> 3U);
  EXPECT_EQ(answerOf({200, {}, body, Fault::none}).body, body);
}

TEST(NetworkTest, TellsHostsAndTargetsApart) {
  sim::Network network({{"one.example", {{"/", {200, {}, "one", Fault::none}}}},
                        {"two.example",
                         {{"/", {200, {}, "two", Fault::none}},
                          {"/?q=a%20b", {200, {}, "query", Fault::none}},
                          {"/a/../b//c?", {200, {}, "untidy", Fault::none}}}}});
  EXPECT_EQ(exchange(network, "http://one.example/").body, "one");
  EXPECT_EQ(exchange(network, "https://TWO.example").body, "two");
  EXPECT_EQ(exchange(network, "HTTPS://user:word@two.example:8443/#part").body, "two");
  EXPECT_EQ(exchange(network, "https://two.example?q=a%20b").body, "query");
  EXPECT_EQ(exchange(network, "https://two.example/a/../b//c?").body, "untidy");
}

TEST(NetworkTest, FindsNothingAtAnUnlistedTarget) {
  sim::Network network(sim::Sites{{host, {}}});
  const auto outcome = exchange(network, "https://config.example/other");
  EXPECT_FALSE(outcome.error);
  ASSERT_TRUE(outcome.response);
  EXPECT_EQ(outcome.response->status, 404);
}

TEST(NetworkTest, IsOfflineForAnUnlistedHost) {
  sim::Network network(sim::Sites{{host, {}}});
  EXPECT_EQ(exchange(network, "https://other.example/").error, URLError::notConnectedToInternet);
}

TEST(NetworkTest, RefusesWhatIsNoURLOfHTTP) {
  sim::Network network(sim::Sites{{host, {}}});
  for (const char* url : {"ftp://config.example/", "file:///etc/hosts", "config.example", "data:,x",
                          "https:///push", "https://:80/"}) {
    EXPECT_EQ(exchange(network, url).error, URLError::unsupportedURL) << url;
  }
}

TEST(NetworkTest, LosesAConnectionThatIsReset) {
  const auto before = answerOf({200, {}, "", Fault::reset});
  EXPECT_EQ(before.error, URLError::networkConnectionLost);
  EXPECT_FALSE(before.response);
  const auto amid = answerOf({200, {}, std::string(100'000, 'x'), Fault::reset});
  EXPECT_EQ(amid.error, URLError::networkConnectionLost);
  EXPECT_EQ(amid.body, "");
}

TEST(NetworkTest, LosesAConnectionThatEndsTooEarly) {
  for (const std::string body : {"", "x", "half of this is lost"}) {
    const auto outcome = answerOf({200, {}, body, Fault::truncate});
    EXPECT_EQ(outcome.error, URLError::networkConnectionLost) << body;
    EXPECT_TRUE(outcome.response) << body;
    EXPECT_EQ(outcome.body, "") << body;
  }
}

TEST(NetworkTest, FailsWithoutTLS) {
  EXPECT_EQ(answerOf({200, {}, "", Fault::tls}).error, URLError::secureConnectionFailed);
}

TEST(NetworkTest, CannotConnectWhereNobodyListens) {
  EXPECT_EQ(answerOf({200, {}, "", Fault::refuse}).error, URLError::cannotConnectToHost);
}

TEST(NetworkTest, CannotFindAHostWithoutAddress) {
  EXPECT_EQ(answerOf({200, {}, "", Fault::unknownHost}).error, URLError::cannotFindHost);
}

TEST(NetworkTest, ReportsAHangWithoutWaitingForIt) {
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(answerOf({200, {}, "", Fault::hang}).error, URLError::timedOut);
  EXPECT_EQ(answerOf({200, {}, "half of this comes", Fault::hang}).error, URLError::timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
}

TEST(NetworkTest, FollowsRedirects) {
  for (const int status : {301, 302, 303, 307, 308}) {
    sim::Network network(
        {{"one.example",
          {{"/a/b", redirect(status, "../c?d")}, {"/c?d", redirect(status, "//two.example/e")}}},
         {"two.example",
          {{"/e", redirect(status, "http://two.example:81/f")},
           {"/f", {201, {}, "found", Fault::none}}}}});
    const auto outcome = exchange(network, "https://one.example/a/b");
    EXPECT_FALSE(outcome.error) << status;
    EXPECT_EQ(outcome.body, "found") << status;
    ASSERT_TRUE(outcome.response) << status;
    EXPECT_EQ(outcome.response->status, 201);
    EXPECT_EQ(outcome.response->url, "http://two.example:81/f");
  }
}

TEST(NetworkTest, ResolvesTheDotsOfARedirect) {
  for (const char* location :
       {"d", "./d", "e/../d", "../b/d", "../../../b/d", "/b/d", "/./x/../b/d",
        "//config.example/x/../b/./d", "https://config.example/./b/d"}) {
    sim::Network network(
        {{host, {{"/b/c", redirect(302, location)}, {"/b/d", {200, {}, "found", Fault::none}}}}});
    const auto outcome = exchange(network, "https://config.example/b/c");
    EXPECT_EQ(outcome.body, "found") << location;
    ASSERT_TRUE(outcome.response) << location;
    EXPECT_EQ(outcome.response->url, "https://config.example/b/d");
  }
}

TEST(NetworkTest, RefusesARedirectThatNamesNoHost) {
  for (const char* location : {"https:///found", "///found", "http://", "https://:80/", "https:"}) {
    sim::Network network({{host, {{"/push", redirect(302, location)}}},
                          {"found", {{"/", {200, {}, "found", Fault::none}}}}});
    EXPECT_EQ(exchange(network, "https://config.example/push").error, URLError::unsupportedURL)
        << location;
  }
}

TEST(NetworkTest, StaysWhereNoRedirectLeadsOn) {
  for (const int status : {300, 301, 304, 305}) {
    const auto outcome = answerOf({status, {}, "", Fault::none});
    EXPECT_FALSE(outcome.error) << status;
    ASSERT_TRUE(outcome.response) << status;
    EXPECT_EQ(outcome.response->status, status);
  }
}

TEST(NetworkTest, GivesUpARedirectLoop) {
  EXPECT_EQ(answerOf(redirect(302, "/push")).error, URLError::httpTooManyRedirects);
}

TEST(NetworkTest, FollowsTwentyRedirectsAndNoMore) {
  sim::Site site;
  for (int at = 1; at <= 21; ++at) {
    site["/" + std::to_string(at)] = redirect(302, std::to_string(at - 1));
  }
  site["/0"] = {200, {}, "end", Fault::none};
  sim::Network network({{host, site}});
  EXPECT_EQ(exchange(network, "https://config.example/20").body, "end");
  EXPECT_EQ(exchange(network, "https://config.example/21").error, URLError::httpTooManyRedirects);
}

TEST(NetworkTest, FailsWhereARedirectFails) {
  EXPECT_EQ(answerOf(redirect(302, "https://far.example/")).error,
            URLError::notConnectedToInternet);
  EXPECT_EQ(answerOf(redirect(302, "ftp://config.example/")).error, URLError::unsupportedURL);
  sim::Network network(
      {{host, {{"/a", redirect(302, "/b")}, {"/b", {200, {}, "", Fault::reset}}}}});
  EXPECT_EQ(exchange(network, "https://config.example/a").error, URLError::networkConnectionLost);
}

TEST(NetworkTest, CarriesExchangesOfManyThreadsAtOnce) {
  sim::Network network({{host,
                         {{"/found", {200, {}, std::string(100'000, 'x'), Fault::none}},
                          {"/moved", redirect(302, "/found")},
                          {"/reset", {200, {}, "half", Fault::reset}},
                          {"/truncate", {200, {}, "half", Fault::truncate}},
                          {"/hang", {200, {}, "half", Fault::hang}},
                          {"/tls", {200, {}, "", Fault::tls}},
                          {"/refuse", {200, {}, "", Fault::refuse}},
                          {"/unknown", {200, {}, "", Fault::unknownHost}}}}});
  const std::vector<std::pair<std::string, std::optional<URLError>>> expected{
      {"/found", std::nullopt},
      {"/moved", std::nullopt},
      {"/reset", URLError::networkConnectionLost},
      {"/truncate", URLError::networkConnectionLost},
      {"/hang", URLError::timedOut},
      {"/tls", URLError::secureConnectionFailed},
      {"/refuse", URLError::cannotConnectToHost},
      {"/unknown", URLError::cannotFindHost}};
  std::vector<std::thread> threads;
  threads.reserve(expected.size());
  for (const auto& each : expected) {
    threads.emplace_back([&network, &each] {
      for (int round = 0; round < 10; ++round) {
        const auto outcome =
            network.exchange({"GET", "https://config.example" + each.first, {}, std::nullopt});
        EXPECT_EQ(outcome.error, each.second) << each.first;
        EXPECT_EQ(outcome.body.size(), each.second ? 0U : 100'000U) << each.first;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
}

TEST(NetworkTest, DropsTheBodyWithTheMethodOfARedirectedPost) {
  sim::Network network(
      {{host, {{"/a", redirect(302, "/b")}, {"/b", {200, {}, "b", Fault::none}}}}});
  EXPECT_EQ(network.exchange({"POST", "https://config.example/a", {}, "sent"}).body, "b");
}

}  // namespace
