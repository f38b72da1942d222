// Tests of the report's ReportForm property: the bytes written with StoreInDFM off and on, the
// deferred load when the host component has finished loading, and damaged property data.
#include "engine/core/format/ReportFormProperty.h"

#include "CleanEngineTest.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/PromptRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvane {
namespace {

using testing::CleanEngineTest;

// fillReport gives a one-page design with a single memo, "Total" holding "[Sum]". A property round
// trip can then be checked by finding that object again.
class ReportFormPropertyTest : public CleanEngineTest {
protected:
    // A report with one page holding one text object "Total".
    static void fillReport(TrgReport& report) {
        TrgPage& page = report.Pages.Add();
        auto memo = std::make_unique<TrgMemoView>();
        memo->SetName("Total");
        memo->Memo = {"[Sum]"};
        page.Objects.Add(std::move(memo));
    }
};

TEST_F(ReportFormPropertyTest, WithoutStoreInDfmOnlyTheMarkIsWrittenAndNothingLoads) {
    TrgReport source;
    fillReport(source);
    source.StoreInDFM = false;
    TrgStreamWriter out;
    // With StoreInDFM off, WriteData emits only the mark 24 as a little-endian i32. No length or
    // design bytes follow.
    TrgReportFormProperty(source).WriteData(out);
    // The length 4 is given explicitly because the literal contains zero bytes, which would end a
    // plain C string early.
    EXPECT_EQ(out.Bytes(), std::string("\x18\0\0\0", 4));

    TrgReport host;
    // The host already has a page, so the test can show that Loaded leaves it as it was.
    host.Pages.Add();
    TrgReportFormProperty form(host);
    TrgStreamReader in(out.Bytes());
    form.ReadData(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(form.HasPendingForm());
    // StoreInDFM is turned on only after reading. Nothing was kept as pending, so Loaded has
    // nothing to apply.
    host.StoreInDFM = true;
    form.Loaded();
    EXPECT_EQ(host.Pages.Count(), 1);
    EXPECT_EQ(host.Pages[0].Objects.Count(), 0);
}

// With StoreInDFM on, the property is the mark 24, an i32 length, then the report's own saved
// stream. The expected bytes are built by saving the report directly.
TEST_F(ReportFormPropertyTest, WithStoreInDfmTheWholeStreamTravelsAndLoadsWhenLoaded) {
    TrgReport source;
    fillReport(source);
    source.StoreInDFM = true;
    TrgStreamWriter out;
    TrgReportFormProperty(source).WriteData(out);

    TrgStreamWriter form;
    source.SaveToStream(form);
    TrgStreamWriter expected;
    expected.WriteI32(24);
    expected.WriteI32(static_cast<std::int32_t>(form.Bytes().size()));
    expected.WriteBytes(form.Bytes());
    EXPECT_EQ(out.Bytes(), expected.Bytes());

    // The host reads the property while loading; the design arrives only with Loaded().
    gui::PromptRecorder prompts;
    TrgReport host;
    host.StoreInDFM = true;
    TrgReportFormProperty property(host);
    TrgStreamReader in(out.Bytes());
    // ReadData only keeps the bytes as pending; the host has no pages until Loaded runs.
    property.ReadData(in);
    EXPECT_TRUE(property.HasPendingForm());
    EXPECT_EQ(host.Pages.Count(), 0);
    property.Loaded();
    EXPECT_FALSE(property.HasPendingForm());
    ASSERT_EQ(host.Pages.Count(), 1);
    ASSERT_EQ(host.Pages[0].Objects.Count(), 1);
    EXPECT_EQ(host.Pages[0].Objects[0].Name(), "Total");
    EXPECT_EQ(host.Pages[0].Objects[0].Memo, std::vector<std::string>{"[Sum]"});
    // No message box appeared, so the pending stream loaded without complaint.
    EXPECT_TRUE(prompts.messageBoxes().empty());

    // A host whose report does not store its design in the form drops the bytes.
    TrgReport other;
    // ReadData still consumes the bytes here, but Loaded applies nothing and leaves nothing
    // pending.
    other.StoreInDFM = false;
    TrgReportFormProperty otherProperty(other);
    TrgStreamReader again(out.Bytes());
    otherProperty.ReadData(again);
    otherProperty.Loaded();
    EXPECT_FALSE(otherProperty.HasPendingForm());
    EXPECT_EQ(other.Pages.Count(), 0);
}

TEST_F(ReportFormPropertyTest, DamagedPropertyDataIsRefusedAndKeepsNothing) {
    // Builds the mark 24, a chosen length, then bytesAfter filler bytes, so the claimed length and
    // the available data can differ. For example, data(5, 4) claims 5 bytes where only 4 follow.
    const auto data = [](std::int32_t length, std::size_t bytesAfter) {
        TrgStreamWriter out;
        out.WriteI32(24);
        out.WriteI32(length);
        out.WriteBytes(std::string(bytesAfter, '\x18'));
        return out.TakeBytes();
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Every case must throw EStreamError from ReadData and keep nothing pending. The cases are: a
    // missing mark, a two-byte mark, a length field of only two bytes, a negative length, a length
    // past the data, and 0x7FFFFFFF.
    const Case cases[] = {
        {"no mark", ""},
        {"short mark", std::string("\x18\0", 2)},
        {"short length", std::string("\x18\0\0\0\x05\0", 6)},
        {"negative length", data(-1, 4)},
        {"length past the data", data(5, 4)},
        {"huge length", data(0x7FFFFFFF, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrgReport host;
        host.StoreInDFM = true;
        TrgReportFormProperty property(host);
        TrgStreamReader in(c.bytes);
        EXPECT_THROW(property.ReadData(in), EStreamError);
        EXPECT_FALSE(property.HasPendingForm());
    }
}

// The property framing is sound, so ReadData accepts the 3 bytes. The damage is found only when
// Loaded hands them to the report, which reports it with a message box instead of throwing.
TEST_F(ReportFormPropertyTest, DamagedReportBytesAreToldByTheReportWhenLoaded) {
    // Length 3: version 24, then a stream cut short inside KeepPrinter.
    TrgStreamWriter out;
    out.WriteI32(24);
    out.WriteI32(3);
    out.WriteBytes(std::string("\x18\0\0", 3));
    gui::PromptRecorder prompts;
    TrgReport host;
    host.StoreInDFM = true;
    TrgReportFormProperty property(host);
    TrgStreamReader in(out.Bytes());
    property.ReadData(in);
    EXPECT_NO_THROW(property.Loaded());
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    // This is the same text the stream reader shows for any stream it refuses.
    EXPECT_EQ(prompts.messageBoxes()[0].text, "Unsupported RGF format");
    EXPECT_EQ(host.Pages.Count(), 1);  // the damaged load leaves one empty page
}

}  // namespace
}  // namespace orvane
