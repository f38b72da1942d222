// The encoder's module strings against the symbologies' published patterns, the text each
// symbology writes back (check digits, padding), and the encoding errors with their messages.
#include "addins/barcode/TrgBarcode.h"

#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

using Type = TrgBarcodeType;

struct Encoded {
    std::string modules;
    std::string text;  // Text after encoding
};

Encoded encode(Type type, const std::string& text, bool checksum = false) {
    TrgBarcode barcode;
    barcode.SetTyp(type);
    barcode.SetChecksum(checksum);
    barcode.SetText(text);
    std::string modules = barcode.EncodeModules();
    return {modules, barcode.Text()};
}

// A string of element widths in modules (bar first) as a module string.
std::string fromWidths(std::string_view widths) {
    std::string modules;
    for (std::size_t i = 0; i < widths.size(); ++i)
        modules += static_cast<char>(i % 2 == 0 ? widths[i] + 4 : widths[i] - 1);
    return modules;
}

TEST(BarcodeEncoding, CheckDigitsAndTheTextEachSymbologyWritesBack) {
    struct Case {
        Type type;
        std::string text;
        bool checksum;
        std::string textAfter;
    };
    const Case cases[] = {
        {Type::bcCodeEAN13, "400638133393", true, "4006381333931"},
        {Type::bcCodeEAN13, "40063813339319", false, "4006381333931"},  // cut to 13
        {Type::bcCodeEAN13, " 42 ", false, "0000000000042"},            // blanks removed, padded
        {Type::bcCodeUPC_A, "03600029145", true, "036000291452"},
        {Type::bcCodeUPC_A, "3600029145", true, "036000291452"},  // padded to 11 before the check
        {Type::bcCodeUPC_A, "036000291452", true, "036000291452"},
        {Type::bcCodeEAN8, "1234567", true, "1234567"},  // the text stays as it was set
        // UPC-E's check digit is that of the UPC-A number it expands to (01234500006).
        {Type::bcCodeUPC_E0, "123456", true, "1234565"},
        {Type::bcCodeUPC_E0, "123450", true, "1234505"},  // 01200000345
        {Type::bcCodeUPC_E1, "123456", true, "1234562"},  // 11234500006
        {Type::bcCodeUPC_Supp5, "52495", true, "524951"},
        {Type::bcCodeUPC_Supp5, "1", false, "00001"},
        {Type::bcCodeUPC_Supp2, "34", true, "349"},
        {Type::bcCodeEAN128C, "1234", true, "012348"},
        {Type::bcCodeEAN128A, "12", true, "123"},
        {Type::bcCode128C, "123", false, "0123"},
        // An odd count of digits is made even in front, not cut at the end.
        {Type::bcCode_2_5_interleaved, "12345", false, "012345"},
        {Type::bcCode39Extended, "a b", true, "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encode(c.type, c.text, c.checksum).text, c.textAfter);
    }
}

TEST(BarcodeEncoding, EncodingAgainGivesTheSameBarsAndText) {
    for (Type type : {Type::bcCodeEAN128C, Type::bcCodeEAN128B, Type::bcCodeEAN13,
                      Type::bcCodeUPC_A, Type::bcCodeUPC_E0, Type::bcCodeUPC_Supp5,
                      Type::bcCodeUPC_Supp2, Type::bcCode_2_5_interleaved}) {
        SCOPED_TRACE(static_cast<int>(type));
        TrgBarcode barcode;
        barcode.SetTyp(type);
        barcode.SetChecksum(true);
        barcode.SetText("12345");
        const std::string first = barcode.EncodeModules();
        const std::string text = barcode.Text();
        EXPECT_EQ(barcode.EncodeModules(), first);
        EXPECT_EQ(barcode.Width(), barcode.Width());
        EXPECT_EQ(barcode.Text(), text);
    }
}

TEST(BarcodeEncoding, ModuleStringsFollowThePublishedPatterns) {
    struct Case {
        Type type;
        std::string text;
        bool checksum;
        std::string modules;
    };
    const Case cases[] = {
        // Start, the pair 1 (bars) and 2 (spaces) interleaved, stop.
        {Type::bcCode_2_5_interleaved, "12", false,
         "5050"
         "6051505061"
         "605"},
        {Type::bcCode_2_5_industrial, "1", false,
         "606050"
         "6050505060"
         "605060"},
        {Type::bcCode_2_5_matrix, "1", false,
         "705050"
         "605060"
         "70505"},
        // Start *, A, B, C, the check character X (value 33), stop *.
        {Type::bcCode39, "ABC", true,
         "515060605"
         "0"
         "605051506"
         "0"
         "506051506"
         "0"
         "606051505"
         "0"
         "515060506"
         "0"
         "515060605"},
        // Lower-case letters are not in the table: start and stop only.
        {Type::bcCode39, "abc", false,
         "515060605"
         "0"
         "515060605"},
        // Check value (104 + 33 x 1 + 66 x 2) mod 103 = 63.
        {Type::bcCode128B, "Ab", false,
         fromWidths("211214"
                    "111323"
                    "121421"
                    "111224"
                    "2331112")},
        // The comma is value 12 in set A; check (103 + 17 + 12 x 2 + 18 x 3) mod 103 = 95.
        {Type::bcCode128A, "1,2", false,
         fromWidths("211412"
                    "123221"
                    "112232"
                    "223211"
                    "114113"
                    "2331112")},
        // FNC1 after the start; "12" is value 12; check (105 + 102 + 12 x 2) mod 103 = 25.
        {Type::bcCodeEAN128C, "12", false,
         fromWidths("211232"
                    "411131"
                    "112232"
                    "321122"
                    "2331112")},
        // T E S T 9 3, then the check characters "+" and "6".
        {Type::bcCode93, "TEST93", false,
         fromWidths("111141"
                    "211221"
                    "221211"
                    "211122"
                    "211221"
                    "141111"
                    "111411"
                    "113121"
                    "121311"
                    "1111411")},
        // 1 2 3 4 as four bits each, then the check digit 4, then the stop.
        {Type::bcCodeMSI, "1234", false,
         "60"
         "51515160"
         "51516051"
         "51516060"
         "51605151"
         "51605151"
         "515"},
        {Type::bcCodePostNet, "1", false,
         "51"
         "A1A1A15151"
         "5"},
        {Type::bcCodeCodabar, "1", false,
         "5061515"
         "0"
         "5050615"
         "0"
         "5151506"},
        // Guards, 1 2 3 4 in set A, the centre, 5 6 7 0 in set C.
        {Type::bcCodeEAN8, "1234567", true,
         "505"
         "1615"
         "1516"
         "0805"
         "0526"
         "05050"
         "5170"
         "5053"
         "5251"
         "7150"
         "505"},
        // 34 mod 4 = 2: 3 with even parity (set B), 4 with odd (set A).
        {Type::bcCodeUPC_Supp2, "34", false,
         "506"
         "0535"
         "05"
         "0526"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encode(c.type, c.text, c.checksum).modules, c.modules);
    }
}

TEST(BarcodeEncoding, ErrorsCarryTheirMessages) {
    const auto messageOf = [](auto&& action) -> std::string {
        try {
            action();
        } catch (const EngineError& error) {
            return error.what();
        }
        return "no error";
    };
    const auto encoding = [](Type type, std::string text, bool checksum = false) {
        return [=] { encode(type, text, checksum); };
    };
    EXPECT_EQ(messageOf(encoding(Type::bcCodeEAN13, "1.5")), "Barcode must be numeric");
    EXPECT_EQ(messageOf(encoding(Type::bcCodeMSI, "12A")), "Barcode must be numeric");
    EXPECT_EQ(messageOf(encoding(Type::bcCode93, "TEST93a")),
              "TrgBarcode:Code93 bad Data <TEST93a>");
    EXPECT_EQ(messageOf(encoding(Type::bcCodeCodabar, "12X")), "TrgBarcode: internal Error");
    EXPECT_EQ(messageOf(encoding(Type::bcCodeEAN128B, "A1", true)),
              "'A' is not a valid integer value");
    EXPECT_EQ(messageOf(encoding(static_cast<Type>(kLinearBarcodeTypes), "1")),
              "TrgBarcode: wrong BarcodeType");
    EXPECT_EQ(messageOf([] {
                  TrgBarcode barcode;
                  barcode.CheckSumMethod = TrgCheckSumMethod::csmNone;
                  barcode.SetTyp(Type::bcCodeEAN8);
                  barcode.SetChecksum(true);
                  barcode.SetText("1234567");
                  barcode.EncodeModules();
              }),
              "Invalid Text len (EAN8)");
    EXPECT_EQ(messageOf([] {
                  TrgBarcode barcode;
                  barcode.CheckSumMethod = TrgCheckSumMethod::csmNone;
                  barcode.SetChecksum(true);
                  barcode.SetText("400638133393");
                  barcode.EncodeModules();
              }),
              "Invalid Text len (EAN13)");
}

TEST(BarcodeEncoding, AddCheckDigitFollowsTheMethod) {
    TrgBarcode barcode;
    EXPECT_EQ(barcode.AddCheckDigit("400638133393"), "4006381333931");
    EXPECT_EQ(barcode.AddCheckDigit("0"), "00");
    barcode.CheckSumMethod = TrgCheckSumMethod::csmNone;
    EXPECT_EQ(barcode.AddCheckDigit("1234"), "1234");
}

}  // namespace
}  // namespace orvane
