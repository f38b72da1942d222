// Tests of TrgLocale: the host callback before the own table, and the C callback adapter.
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvane::resources {
namespace {

TEST(TrgLocale, WithoutCallbackGivesTheOwnText) {
    const TrgLocale locale;
    EXPECT_FALSE(locale.HasHostCallback());
    EXPECT_EQ(locale.LoadStr(kStrError), "Error");
    EXPECT_EQ(locale.LoadStr(kStrPrinterNotValid), "Printer selected is not valid");
    EXPECT_EQ(locale.LoadStr(55151), "");
    EXPECT_EQ(locale.LoadStr(-7), "");
    EXPECT_EQ(locale.OwnText(kStrWarning), "Warning");
}

TEST(TrgLocale, NonEmptyHostAnswerWinsAndEmptyAnswerFallsBack) {
    TrgLocale locale;
    std::vector<int> asked;
    locale.SetHostCallback([&asked](int id) -> std::string {
        asked.push_back(id);
        if (id == kStrError) return "Fehler";
        if (id == 99999) return "only the host knows";
        return "";
    });
    ASSERT_TRUE(locale.HasHostCallback());
    EXPECT_EQ(locale.LoadStr(kStrError), "Fehler");
    EXPECT_EQ(locale.LoadStr(99999), "only the host knows");
    EXPECT_EQ(locale.LoadStr(kStrConfirm), "Confirm");  // host answered ""
    EXPECT_EQ(locale.LoadStr(55151), "");               // nobody has a text
    EXPECT_EQ(asked, (std::vector<int>{kStrError, 99999, kStrConfirm, 55151}));
    EXPECT_EQ(locale.OwnText(kStrError), "Error");  // the own text ignores the host
}

TEST(TrgLocale, RemovingTheCallbackRestoresTheOwnTexts) {
    TrgLocale locale;
    const auto host = [](int) { return std::string("host"); };

    locale.SetHostCallback(host);
    EXPECT_EQ(locale.LoadStr(kStrOk), "host");
    locale.ClearHostCallback();
    EXPECT_FALSE(locale.HasHostCallback());
    EXPECT_EQ(locale.LoadStr(kStrOk), "OK");

    locale.SetHostCallback(host);
    locale.SetHostCallback({});  // an empty function removes it as well
    EXPECT_FALSE(locale.HasHostCallback());
    EXPECT_EQ(locale.LoadStr(kStrOk), "OK");
}

TEST(TrgLocale, CallbackMayFallBackOnTheLoaderWithoutRecursing) {
    TrgLocale locale;
    int calls = 0;
    locale.SetHostCallback([&](int id) {
        ++calls;
        std::string wrapped = "[";
        wrapped += locale.LoadStr(id);  // the inner call gets the own text
        return wrapped + "]";
    });
    EXPECT_EQ(locale.LoadStr(kStrCancel), "[Cancel]");
    EXPECT_EQ(calls, 1);
}

TEST(TrgLocale, CallbackExceptionPassesThroughAndLeavesTheLoaderUsable) {
    TrgLocale locale;
    bool fail = true;
    locale.SetHostCallback([&](int) -> std::string {
        if (fail) throw std::runtime_error("host failed");
        return "host";
    });
    EXPECT_THROW(locale.LoadStr(kStrOk), std::runtime_error);
    fail = false;
    EXPECT_EQ(locale.LoadStr(kStrOk), "host");  // the callback is asked again
}

TEST(TrgLocale, CallbackCanBeSwappedWhileTextsAreLoaded) {
    // A call keeps the callback it started with; swapping must never free it under the call
    // (the sanitizer build reports such a use after free). Long answers widen the window.
    TrgLocale locale;
    const std::string a(4000, 'a');
    const std::string b(4000, 'b');
    std::thread loader([&] {
        for (int i = 0; i < 20000; ++i) {
            const std::string text = locale.LoadStr(kStrOk);
            if (text != "OK" && text != a && text != b) {
                ADD_FAILURE() << "unexpected text of " << text.size() << " bytes";
                return;
            }
        }
    });
    for (int i = 0; i < 20000; ++i) {
        std::string answer = i % 3 == 0 ? std::string() : i % 3 == 1 ? a : b;
        locale.SetHostCallback([answer = std::move(answer)](int) { return answer; });
    }
    loader.join();
}

TEST(TrgLocale, ProcessWideInstanceIsOneObject) {
    TrgLocale& locale = RgLocale();
    EXPECT_EQ(&locale, &RgLocale());
    locale.SetHostCallback([](int id) { return id == kStrUntitled ? "Unbenannt" : ""; });
    EXPECT_EQ(RgLocale().LoadStr(kStrUntitled), "Unbenannt");
    locale.ClearHostCallback();
    EXPECT_EQ(RgLocale().LoadStr(kStrUntitled), "Untitled");
}

// A C host: answers from a fixed text in its user data, the way a C program would.
struct CHost {
    std::string answer;
    std::optional<int> returnValue;  // returned instead of the number of bytes written
    bool fillWholeBuffer = false;
    int seenBufferSize = 0;
};

int cHostCallback(int id, char* buffer, int bufferSize, void* userData) {
    auto* host = static_cast<CHost*>(userData);
    host->seenBufferSize = bufferSize;
    if (id != kStrError) return 0;
    if (host->fillWholeBuffer) {
        std::memset(buffer, 'x', static_cast<std::size_t>(bufferSize));  // no NUL at all
        return bufferSize * 2;
    }
    std::memcpy(buffer, host->answer.c_str(), host->answer.size() + 1);
    return host->returnValue.value_or(static_cast<int>(host->answer.size()));
}

TEST(TrgLocale, CCallbackAnswersThroughItsBuffer) {
    TrgLocale locale;
    CHost host;
    host.answer = "Ошибка";
    locale.SetHostCallback(makeHostTextCallback(cHostCallback, &host));
    EXPECT_EQ(locale.LoadStr(kStrError), "Ошибка");
    EXPECT_EQ(host.seenBufferSize, kCHostTextBufferSize);
    EXPECT_EQ(locale.LoadStr(kStrConfirm), "Confirm");  // returned 0

    host.returnValue = -5;
    EXPECT_EQ(locale.LoadStr(kStrError), "Error");  // negative: no answer

    EXPECT_FALSE(makeHostTextCallback(nullptr, &host));
}

TEST(TrgLocale, CCallbackAnswerIsBoundedAndNeverEndsInHalfACharacter) {
    TrgLocale locale;
    CHost host;
    locale.SetHostCallback(makeHostTextCallback(cHostCallback, &host));

    // The count is larger than the text: the answer still ends at the NUL.
    host.answer = "short";
    host.returnValue = 1000;
    EXPECT_EQ(locale.LoadStr(kStrError), "short");

    // A count that cuts the last character in half drops that character.
    host.answer = "ab\xE2\x82\xAC";
    host.returnValue = 4;
    EXPECT_EQ(locale.LoadStr(kStrError), "ab");

    // No NUL and an overlarge count: the answer stops before the buffer's last byte.
    host.fillWholeBuffer = true;
    EXPECT_EQ(locale.LoadStr(kStrError), std::string(kCHostTextBufferSize - 1, 'x'));
}

}  // namespace
}  // namespace orvane::resources
