// Tests of VariantChangeType(Ex): a table of conversions per locale, exact round trips of
// doubles through text, dispatch sources, references and in-place conversion.
#include "tests/platform/com/ComTestSupport.h"

#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneCom.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace orvane::com;
using namespace orvane::com::testing;
using orvane::text::LocaleSettings;
using orvane::text::ScopedLocaleSettings;

// --- sources ----------------------------------------------------------------------------------

VARIANT make(VARTYPE vt) {
    // The whole VARIANT is zeroed so unused union bytes hold nothing stray. The helpers below then
    // set vt and fill one union member.
    VARIANT v;
    std::memset(&v, 0, sizeof v);
    v.vt = vt;
    return v;
}
VARIANT I1(signed char x) {
    VARIANT v = make(VT_I1);
    v.cVal = static_cast<CHAR>(x);
    return v;
}
VARIANT I4(LONG x) {
    VARIANT v = make(VT_I4);
    v.lVal = x;
    return v;
}
VARIANT I8(LONGLONG x) {
    VARIANT v = make(VT_I8);
    v.llVal = x;
    return v;
}
VARIANT UI8(ULONGLONG x) {
    VARIANT v = make(VT_UI8);
    v.ullVal = x;
    return v;
}
VARIANT R4(float x) {
    VARIANT v = make(VT_R4);
    v.fltVal = x;
    return v;
}
VARIANT R8(double x) {
    VARIANT v = make(VT_R8);
    v.dblVal = x;
    return v;
}
// The currency value is given already scaled by 10000, so CY_(15000) is 1.5.
VARIANT CY_(LONGLONG scaled) {
    VARIANT v = make(VT_CY);
    v.cyVal.int64 = scaled;
    return v;
}
// The DATE is given as a day count with the time as a fraction, so 36526.5 is noon of that day.
VARIANT DATE_(double x) {
    VARIANT v = make(VT_DATE);
    v.date = x;
    return v;
}
VARIANT BOOL_(bool x) {
    VARIANT v = make(VT_BOOL);
    v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}
VARIANT ERR(HRESULT x) {
    VARIANT v = make(VT_ERROR);
    v.scode = x;
    return v;
}
// The BSTR is allocated here and freed by VariantClear in runTable or in the test that made it.
VARIANT STR(const char16_t* text) {
    VARIANT v = make(VT_BSTR);
    v.bstrVal = SysAllocString(text);
    return v;
}
VARIANT EMPTY_() { return make(VT_EMPTY); }
VARIANT NULL_() { return make(VT_NULL); }
// The text is parsed under LOCALE_INVARIANT, so the decimal comes out the same whatever locale the
// test has set. The temporary BSTR source is cleared afterwards.
VARIANT DEC(const char16_t* text) {
    VARIANT source = STR(text);
    VARIANT v = make(VT_EMPTY);
    EXPECT_EQ(VariantChangeTypeEx(&v, &source, LOCALE_INVARIANT, 0, VT_DECIMAL), S_OK);
    VariantClear(&source);
    return v;
}

std::string hresultName(HRESULT hr) {
    switch (hr) {
    case DISP_E_OVERFLOW: return "DISP_E_OVERFLOW";
    case DISP_E_TYPEMISMATCH: return "DISP_E_TYPEMISMATCH";
    case DISP_E_BADVARTYPE: return "DISP_E_BADVARTYPE";
    case E_INVALIDARG: return "E_INVALIDARG";
    default: {
        char buffer[16];
        // HRESULTs without a name print as hex, for example E_ABORT as hr:80004004. "hr:" plus 8
        // digits plus the terminator fits in 16 bytes.
        std::snprintf(buffer, sizeof buffer, "hr:%08X", static_cast<unsigned>(hr));
        return buffer;
    }
    }
}

// The converted value as describeVariant writes it, or the name of the failure.
std::string convert(const VARIANT& source, VARTYPE target, USHORT flags = 0,
                    LCID lcid = LOCALE_USER_DEFAULT) {
    // result starts empty, so a failed conversion can be checked for leaving it untouched.
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = VariantChangeTypeEx(&result, &source, lcid, flags, target);
    if (FAILED(hr)) {
        EXPECT_EQ(result.vt, VT_EMPTY) << "a failed conversion wrote its destination";
        return hresultName(hr);
    }
    std::string text = describeVariant(result);
    VariantClear(&result);
    return text;
}

// flags defaults to 0; only the VARIANT_ALPHABOOL rows set it.
struct Conversion {
    VARIANT source;
    VARTYPE target;
    std::string expected;
    USHORT flags = 0;
};

// The table is taken by non-const reference because each source is cleared once its row has run,
// which frees the BSTRs and decimals the helpers made. The row index in the message locates a
// failing entry.
void runTable(std::vector<Conversion>& table) {
    for (size_t row = 0; row < table.size(); ++row) {
        Conversion& c = table[row];
        EXPECT_EQ(convert(c.source, c.target, c.flags), c.expected)
            << "row " << row << ": " << describeVariant(c.source) << " to vt " << c.target;
        VariantClear(&c.source);
    }
}

class VariantChangeTypeTest : public ComTest {
protected:
    // Every test starts in the US settings, and they are restored when the fixture is destroyed. A
    // test can nest a different ScopedLocaleSettings inside them.
    ScopedLocaleSettings english_{LocaleSettings::englishUS()};
};

TEST_F(VariantChangeTypeTest, Integers) {
    // Range checks are exact at each edge. 2147483647.5 rounds half to even, up to 2147483648, and
    // overflows. Text is parsed without a double, so 2^63 overflows I8 but fits UI8. Group commas
    // and spaces are accepted. "2.5" rounds to 2, but "2.500001" rounds to 3.
    std::vector<Conversion> table = {
        {I4(300), VT_UI1, "DISP_E_OVERFLOW"},
        {I4(255), VT_UI1, "UI1:255"},
        {I4(-1), VT_UI1, "DISP_E_OVERFLOW"},
        {I4(-128), VT_I1, "I1:-128"},
        {I4(-129), VT_I1, "DISP_E_OVERFLOW"},
        {I4(65535), VT_UI2, "UI2:65535"},
        {I4(70000), VT_I2, "DISP_E_OVERFLOW"},
        {I1(-5), VT_UI4, "DISP_E_OVERFLOW"},
        {I1(-5), VT_I8, "I8:-5"},
        {UI8(UINT64_MAX), VT_I8, "DISP_E_OVERFLOW"},
        {UI8(UINT64_MAX), VT_R8, "R8:1.8446744073709552e+19"},
        {I8(-1), VT_UI8, "DISP_E_OVERFLOW"},
        {I8(INT64_MIN), VT_BSTR, "BSTR:'-9223372036854775808'"},
        // Binary numbers round half to even.
        {R8(2.5), VT_I4, "I4:2"},
        {R8(3.5), VT_I4, "I4:4"},
        {R8(-2.5), VT_I4, "I4:-2"},
        {R8(-2.6), VT_I4, "I4:-3"},
        {R8(2147483647.4), VT_I4, "I4:2147483647"},
        {R8(2147483647.5), VT_I4, "DISP_E_OVERFLOW"},
        {R8(std::nan("")), VT_I4, "DISP_E_OVERFLOW"},
        {R8(HUGE_VAL), VT_I8, "DISP_E_OVERFLOW"},
        {R8(1e19), VT_UI8, "UI8:10000000000000000000"},
        // Text converts exactly, not through a double.
        {STR(u"9223372036854775807"), VT_I8, "I8:9223372036854775807"},
        {STR(u"9223372036854775808"), VT_I8, "DISP_E_OVERFLOW"},
        {STR(u"9223372036854775808"), VT_UI8, "UI8:9223372036854775808"},
        {STR(u" 1,234,567 "), VT_I4, "I4:1234567"},
        {STR(u"1e3"), VT_I4, "I4:1000"},
        {STR(u"2.5"), VT_I4, "I4:2"},
        {STR(u"2.500001"), VT_I4, "I4:3"},
        {STR(u"-0.5"), VT_I4, "I4:0"},
        {STR(u"+7"), VT_INT, "INT:7"},
        {STR(u"12abc"), VT_I4, "DISP_E_TYPEMISMATCH"},
        {STR(u""), VT_I4, "DISP_E_TYPEMISMATCH"},
        {STR(u",5"), VT_I4, "DISP_E_TYPEMISMATCH"},
        {STR(u"1e"), VT_I4, "DISP_E_TYPEMISMATCH"},
        {STR(u"1e99999999999999"), VT_I4, "DISP_E_OVERFLOW"},
        {STR(u"NaN"), VT_I4, "DISP_E_OVERFLOW"},
    };
    runTable(table);
}

TEST_F(VariantChangeTypeTest, FloatingPoint) {
    // Doubles print as the shortest text that reads back. 123456789012345 (15 digits) stays plain,
    // while 1e15 switches to E notation. Small values switch at 1E-06, but -0.00001 stays plain.
    // The R8 results show describeVariant's 17-digit form, not VariantChangeType's text.
    std::vector<Conversion> table = {
        {STR(u"1.5"), VT_R8, "R8:1.5"},
        {STR(u".5"), VT_R8, "R8:0.5"},
        {STR(u"0.1"), VT_R8, "R8:0.10000000000000001"},
        {STR(u"-1.25E-3"), VT_R8, "R8:-0.00125"},
        {STR(u"1e400"), VT_R8, "DISP_E_OVERFLOW"},
        {STR(u"1e-400"), VT_R8, "R8:0"},
        {STR(u"3.4e39"), VT_R4, "DISP_E_OVERFLOW"},
        {STR(u"NaN"), VT_R8, "R8:nan"},
        {STR(u"-Infinity"), VT_R8, "R8:-inf"},
        {R8(1e39), VT_R4, "DISP_E_OVERFLOW"},
        {R8(0.1), VT_BSTR, "BSTR:'0.1'"},
        {R8(0.1 + 0.2), VT_BSTR, "BSTR:'0.30000000000000004'"},
        {R8(100), VT_BSTR, "BSTR:'100'"},
        {R8(-0.0), VT_BSTR, "BSTR:'0'"},
        {R8(123456789012345.0), VT_BSTR, "BSTR:'123456789012345'"},
        {R8(1e15), VT_BSTR, "BSTR:'1E+15'"},
        {R8(1e20), VT_BSTR, "BSTR:'1E+20'"},
        {R8(-0.00001), VT_BSTR, "BSTR:'-0.00001'"},
        {R8(0.000001), VT_BSTR, "BSTR:'1E-06'"},
        {R8(1.5e-7), VT_BSTR, "BSTR:'1.5E-07'"},
        {R8(DBL_MAX), VT_BSTR, "BSTR:'1.7976931348623157E+308'"},
        {R4(0.1f), VT_BSTR, "BSTR:'0.1'"},
        {R4(16777216.0f), VT_BSTR, "BSTR:'1.6777216E+07'"},
        {R4(0.1f), VT_R8, "R8:0.10000000149011612"},
    };
    runTable(table);
}

TEST_F(VariantChangeTypeTest, BooleansNullEmptyAndErrors) {
    // VARIANT_TRUE is -1, so true becomes -1, UI1 255 and CY -10000 (-1 scaled by 10000). Any
    // nonzero number, NaN included, is True. NULL converts only to EMPTY or NULL, while EMPTY
    // gives a zero value. In the table, VT_ERROR converts only to I4 and UI4.
    std::vector<Conversion> table = {
        {BOOL_(true), VT_I2, "I2:-1"},
        {BOOL_(true), VT_UI1, "UI1:255"},
        {BOOL_(true), VT_R8, "R8:-1"},
        {BOOL_(true), VT_CY, "CY:-10000"},
        {BOOL_(true), VT_BSTR, "BSTR:'-1'"},
        {BOOL_(false), VT_BSTR, "BSTR:'0'"},
        {BOOL_(true), VT_BSTR, "BSTR:'True'", VARIANT_ALPHABOOL},
        {BOOL_(false), VT_BSTR, "BSTR:'False'", VARIANT_ALPHABOOL},
        {STR(u"true"), VT_BOOL, "BOOL:True"},
        {STR(u" FALSE "), VT_BOOL, "BOOL:False"},
        {STR(u"0"), VT_BOOL, "BOOL:False"},
        {STR(u"2.5"), VT_BOOL, "BOOL:True"},
        {STR(u"yes"), VT_BOOL, "DISP_E_TYPEMISMATCH"},
        {R8(0.0), VT_BOOL, "BOOL:False"},
        {R8(std::nan("")), VT_BOOL, "BOOL:True"},
        {I4(-5), VT_BOOL, "BOOL:True"},
        {NULL_(), VT_I4, "DISP_E_TYPEMISMATCH"},
        {NULL_(), VT_BSTR, "DISP_E_TYPEMISMATCH"},
        {NULL_(), VT_BOOL, "DISP_E_TYPEMISMATCH"},
        {NULL_(), VT_EMPTY, "EMPTY"},
        {NULL_(), VT_NULL, "NULL"},
        {EMPTY_(), VT_I4, "I4:0"},
        {EMPTY_(), VT_BSTR, "BSTR:''"},
        {EMPTY_(), VT_BOOL, "BOOL:False"},
        {EMPTY_(), VT_DATE, "DATE:0"},
        {EMPTY_(), VT_NULL, "NULL"},
        {I4(5), VT_NULL, "DISP_E_TYPEMISMATCH"},
        {I4(5), VT_EMPTY, "EMPTY"},
        {ERR(E_FAIL), VT_I4, "I4:-2147467259"},
        {ERR(E_FAIL), VT_UI4, "UI4:2147500037"},
        {ERR(E_FAIL), VT_I2, "DISP_E_TYPEMISMATCH"},
        {ERR(E_FAIL), VT_R8, "DISP_E_TYPEMISMATCH"},
        {ERR(E_FAIL), VT_BSTR, "DISP_E_TYPEMISMATCH"},
        {I4(-2147467259), VT_ERROR, "ERROR:80004005"},
        {STR(u"3"), VT_UNKNOWN, "DISP_E_TYPEMISMATCH"},
    };
    runTable(table);
}

TEST_F(VariantChangeTypeTest, CurrencyAndDecimal) {
    // CY keeps four decimals: 1.23456 becomes 12345.6 units and rounds to 12346. Halves go to
    // even, so "0.00005" becomes 0 and "0.00015" becomes 2, and 2.5 and 3.5 become 2 and 4 as
    // integers. Decimals drop trailing zeros ("123.4500" has scale 2) and round text beyond 28
    // fraction digits.
    std::vector<Conversion> table = {
        {R8(1.23456), VT_CY, "CY:12346"},
        {CY_(15000), VT_R8, "R8:1.5"},
        {CY_(25000), VT_I4, "I4:2"},
        {CY_(35000), VT_I4, "I4:4"},
        {CY_(-25000), VT_I4, "I4:-2"},
        {CY_(12345), VT_BSTR, "BSTR:'1.2345'"},
        {CY_(-5), VT_BSTR, "BSTR:'-0.0005'"},
        {CY_(10000), VT_BSTR, "BSTR:'1'"},
        {STR(u"922337203685477.5807"), VT_CY, "CY:9223372036854775807"},
        {STR(u"922337203685477.5808"), VT_CY, "DISP_E_OVERFLOW"},
        {STR(u"0.00005"), VT_CY, "CY:0"},
        {STR(u"0.00015"), VT_CY, "CY:2"},
        {STR(u"-1.00005"), VT_CY, "CY:-10000"},
        {I8(922337203685478), VT_CY, "DISP_E_OVERFLOW"},
        {STR(u"123.4500"), VT_DECIMAL, "DECIMAL:123.45/scale2"},
        {R8(0.1), VT_DECIMAL, "DECIMAL:0.1/scale1"},
        {STR(u"79228162514264337593543950335"), VT_DECIMAL,
         "DECIMAL:79228162514264337593543950335/scale0"},
        {STR(u"79228162514264337593543950336"), VT_DECIMAL, "DISP_E_OVERFLOW"},
        {STR(u"0.1234567890123456789012345678901"), VT_DECIMAL,
         "DECIMAL:0.1234567890123456789012345679/scale28"},
        {DEC(u"-1.5"), VT_I4, "I4:-2"},
        {DEC(u"-1.5"), VT_CY, "CY:-15000"},
        {DEC(u"2.75"), VT_R8, "R8:2.75"},
    };
    runTable(table);
}

TEST_F(VariantChangeTypeTest, DatesInTheUsLocale) {
    // Day 0 is midnight, shown as time only. For a negative date, the whole part counts days back
    // while the fraction is still time forward: -1.25 is 6 AM on 12/29/1899. Two-digit years 30
    // and above mean 19xx, below 30 mean 20xx. 13:30 is 13.5 / 24 = 0.5625. 1900 is not a leap
    // year.
    std::vector<Conversion> table = {
        {DATE_(36526), VT_BSTR, "BSTR:'1/1/2000'"},
        {DATE_(36526.5), VT_BSTR, "BSTR:'1/1/2000 12:00:00 PM'"},
        {DATE_(0.75), VT_BSTR, "BSTR:'6:00:00 PM'"},
        {DATE_(0), VT_BSTR, "BSTR:'12:00:00 AM'"},
        {DATE_(-1.25), VT_BSTR, "BSTR:'12/29/1899 6:00:00 AM'"},
        {DATE_(2958465), VT_BSTR, "BSTR:'12/31/9999'"},
        {DATE_(-657434), VT_BSTR, "BSTR:'1/1/0100'"},
        {DATE_(3e6), VT_BSTR, "DISP_E_OVERFLOW"},
        {STR(u"1/2/2000"), VT_DATE, "DATE:36527"},
        {STR(u"2000-01-02 13:30"), VT_DATE, "DATE:36527.5625"},
        {STR(u"2000-01-02T13:30:00"), VT_DATE, "DATE:36527.5625"},
        {STR(u"13:30"), VT_DATE, "DATE:0.5625"},
        {STR(u"1:30 PM"), VT_DATE, "DATE:0.5625"},
        {STR(u"12:00 am"), VT_DATE, "DATE:0"},
        {STR(u"1/2/30"), VT_DATE, "DATE:10960"},
        {STR(u"1/2/29"), VT_DATE, "DATE:47120"},
        {STR(u"12/29/1899 6:00 AM"), VT_DATE, "DATE:-1.25"},
        {STR(u"2/29/2000"), VT_DATE, "DATE:36585"},
        {STR(u"2/29/1900"), VT_DATE, "DISP_E_TYPEMISMATCH"},
        {STR(u"2/30/2000"), VT_DATE, "DISP_E_TYPEMISMATCH"},
        {STR(u"25:00"), VT_DATE, "DISP_E_TYPEMISMATCH"},
        {STR(u"13:00 PM"), VT_DATE, "DISP_E_TYPEMISMATCH"},
        {STR(u"1/2/2000 extra"), VT_DATE, "DISP_E_TYPEMISMATCH"},
        {STR(u"1/2"), VT_DATE, "DISP_E_TYPEMISMATCH"},
        {R8(3e6), VT_DATE, "DISP_E_OVERFLOW"},
        {I4(36526), VT_DATE, "DATE:36526"},
        {DATE_(36526.5), VT_R8, "R8:36526.5"},
        {DATE_(1.5), VT_I4, "I4:2"},
    };
    runTable(table);
}

TEST_F(VariantChangeTypeTest, DecimalCommaLocale) {
    // This nested scope replaces the fixture's US settings until the end of the test.
    ScopedLocaleSettings russian(LocaleSettings::russian());
    // Here the comma is the decimal point, a space or a no-break space groups digits, and a dot is
    // refused. Dates are day.month.year with a 24-hour clock.
    std::vector<Conversion> table = {
        {R8(1.5), VT_BSTR, "BSTR:'1,5'"},
        {R8(1.5e20), VT_BSTR, "BSTR:'1,5E+20'"},
        {CY_(15000), VT_BSTR, "BSTR:'1,5'"},
        {STR(u"1,5"), VT_R8, "R8:1.5"},
        {STR(u"1 234,5"), VT_R8, "R8:1234.5"},
        {STR(u"1\u00A0234,5"), VT_R8, "R8:1234.5"},
        {STR(u"1.5"), VT_R8, "DISP_E_TYPEMISMATCH"},
        {STR(u"2,5"), VT_I4, "I4:2"},
        {DATE_(36526.5), VT_BSTR, "BSTR:'01.01.2000 12:00:00'"},
        {DATE_(36526.75), VT_BSTR, "BSTR:'01.01.2000 18:00:00'"},
        {STR(u"02.01.2000"), VT_DATE, "DATE:36527"},
        {STR(u"02.01.2000 18:00"), VT_DATE, "DATE:36527.75"},
    };
    runTable(table);

    // LOCALE_INVARIANT ignores the process's settings.
    VARIANT number = R8(1.5);
    // Under LOCALE_INVARIANT the dot is the decimal point and dates use slashes with a 24-hour
    // time, even with the Russian settings in force.
    EXPECT_EQ(convert(number, VT_BSTR, 0, LOCALE_INVARIANT), "BSTR:'1.5'");
    VARIANT date = DATE_(36526.5);
    EXPECT_EQ(convert(date, VT_BSTR, 0, LOCALE_INVARIANT), "BSTR:'01/01/2000 12:00:00'");
}

// Every finite double, and float, reads back from its text exactly, in both kinds of locale.
TEST_F(VariantChangeTypeTest, DoublesRoundTripThroughText) {
    std::vector<double> values = {
        0.1,  1.0 / 3,    std::numbers::pi,   1e-300, 4.9e-324, DBL_MAX,  -DBL_MIN,
        1e15, 123456.789, 9007199254740993.0, 1e21,   5e-324,   0.000123, -1e-5};
    // The seed is fixed, so every run checks the same 3000 values. Random 64-bit patterns are read
    // as doubles, and non-finite values and zeros are skipped.
    std::mt19937_64 random(20240611);
    while (values.size() < 3000) {
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value) && value != 0) values.push_back(value);
    }
    for (const LocaleSettings& locale : {LocaleSettings::englishUS(), LocaleSettings::russian()}) {
        ScopedLocaleSettings scoped(locale);
        for (double value : values) {
            VARIANT v = R8(value);
            // Source and destination are the same VARIANT, so each conversion replaces the value
            // in place. memcmp then demands the same bits, not just equal values.
            ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
            const std::string text = utf8(v.bstrVal);
            ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_R8), S_OK) << text;
            ASSERT_EQ(std::memcmp(&v.dblVal, &value, sizeof value), 0) << text;

            const float single = static_cast<float>(value);
            // Narrowing a large double to float can give infinity, and such values have no float
            // round trip to check.
            if (!std::isfinite(single)) continue;
            VARIANT f = R4(single);
            ASSERT_EQ(VariantChangeType(&f, &f, 0, VT_BSTR), S_OK);
            ASSERT_EQ(VariantChangeType(&f, &f, 0, VT_R4), S_OK);
            ASSERT_EQ(f.fltVal, single);
        }
    }
}

TEST_F(VariantChangeTypeTest, DispatchSourcesConvertThroughTheirValueProperty) {
    VARIANT stored = I4(42);
    ComPtr<ValueObject> object = makeComObject<ValueObject>(stored);
    VARIANT source = make(VT_DISPATCH);
    source.pdispVal = object.get();

    // Each conversion to a plain type reads the object's value property once; that is why the read
    // count is 2.
    EXPECT_EQ(convert(source, VT_I4), "I4:42");
    EXPECT_EQ(convert(source, VT_BSTR), "BSTR:'42'");
    EXPECT_EQ(object->valueReads(), 2);
    // With VARIANT_NOVALUEPROP the property is not read and the conversion fails. Converting to
    // VT_UNKNOWN needs no read either. A reference count back at 1 shows that no conversion kept a
    // reference.
    EXPECT_EQ(convert(source, VT_I4, VARIANT_NOVALUEPROP), "DISP_E_TYPEMISMATCH");
    EXPECT_EQ(convert(source, VT_UNKNOWN), "UNKNOWN");
    EXPECT_EQ(object->valueReads(), 2);
    EXPECT_EQ(referenceCount(object.get()), 1u);

    // Unknown to dispatch asks QueryInterface.
    VARIANT unknown = make(VT_UNKNOWN);
    unknown.punkVal = static_cast<IDispatch*>(object.get());
    EXPECT_EQ(convert(unknown, VT_DISPATCH), "DISPATCH");
    ComPtr<PlainObject> plain = makeComObject<PlainObject>();
    unknown.punkVal = plain.get();
    // The conversion to dispatch fails with a type mismatch when the object does not give
    // IDispatch, and no reference is left behind.
    EXPECT_EQ(convert(unknown, VT_DISPATCH), "DISP_E_TYPEMISMATCH");
    EXPECT_EQ(referenceCount(plain.get()), 1u);

    // An object whose value is again an object does not convert.
    ComPtr<ValueObject> outer = makeComObject<ValueObject>(source);
    VARIANT outerSource = make(VT_DISPATCH);
    outerSource.pdispVal = outer.get();
    EXPECT_EQ(convert(outerSource, VT_I4), "DISP_E_TYPEMISMATCH");

    // An exception in the property get becomes error information.
    object->failWith(E_ABORT, u"value unavailable");
    // The property get's failure code comes back unchanged, and its text is set as the thread's
    // error info.
    EXPECT_EQ(convert(source, VT_I4), "hr:80004004");
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
    BSTR description = nullptr;
    ASSERT_EQ(info->GetDescription(&description), S_OK);
    EXPECT_EQ(utf8(description), "value unavailable");
    SysFreeString(description);
}

TEST_F(VariantChangeTypeTest, ReferencesInPlaceConversionAndFailures) {
    LONG number = 7;
    VARIANT reference = make(VT_I4 | VT_BYREF);
    reference.plVal = &number;
    // The BYREF source is read through its pointer.
    EXPECT_EQ(convert(reference, VT_BSTR), "BSTR:'7'");

    // In place: the BSTR is converted and freed.
    VARIANT v = STR(u"42");
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(describeVariant(v), "I4:42");

    // A failed conversion leaves the destination as it was.
    VARIANT destination = STR(u"keep");
    VARIANT bad = STR(u"abc");
    // Both with a separate destination and in place, a failed conversion leaves the destination
    // with its old BSTR.
    EXPECT_EQ(VariantChangeType(&destination, &bad, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(describeVariant(destination), "BSTR:'keep'");
    EXPECT_EQ(VariantChangeType(&bad, &bad, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(describeVariant(bad), "BSTR:'abc'");

    // Targets and sources that are not conversion types.
    for (VARTYPE target :
         {VARTYPE(VT_I4 | VT_BYREF), VARTYPE(VT_RECORD), VARTYPE(0x7F), VARTYPE(VT_VARIANT)}) {
        // Each of these targets is refused with DISP_E_BADVARTYPE: a BYREF type, a record, an
        // undefined vartype and VT_VARIANT.
        EXPECT_EQ(VariantChangeType(&destination, &bad, 0, target), DISP_E_BADVARTYPE) << target;
    }
    VARIANT invalid = make(0x7F);
    EXPECT_EQ(VariantChangeType(&destination, &invalid, 0, VT_I4), DISP_E_BADVARTYPE);
    // The Hijri calendar flag is refused with E_INVALIDARG. Through all these failures the
    // destination still holds "keep".
    EXPECT_EQ(VariantChangeType(&destination, &bad, VARIANT_CALENDAR_HIJRI, VT_I4), E_INVALIDARG);
    EXPECT_EQ(describeVariant(destination), "BSTR:'keep'");

    // An array converts only to its own type.
    VARIANT array = make(VT_ARRAY | VT_I4);
    array.parray = SafeArrayCreateVector(VT_I4, 0, 2);
    EXPECT_EQ(convert(array, VT_BSTR), "DISP_E_TYPEMISMATCH");
    EXPECT_EQ(convert(I4(1), VT_ARRAY | VT_I4), "DISP_E_TYPEMISMATCH");
    VARIANT arrayCopy = make(VT_EMPTY);
    // Converting an array to its own type copies it: the new VARIANT gets its own SAFEARRAY.
    ASSERT_EQ(VariantChangeType(&arrayCopy, &array, 0, VT_ARRAY | VT_I4), S_OK);
    EXPECT_NE(arrayCopy.parray, array.parray);

    // The original and the copy each own their array, so both are cleared. Clearing destination
    // and bad frees their BSTRs.
    VariantClear(&array);
    VariantClear(&arrayCopy);
    VariantClear(&destination);
    VariantClear(&bad);
}

}  // namespace
