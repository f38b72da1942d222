// PropValuesTest.cpp: numbers in text as property access reads them: the evaluator's reading
// (separators of the locale, grouping, exponent) plus the property layer's own allowances ("."
// in any locale, control characters around the number) and its own error kinds and texts.
#include "engine/core/model/PropValues_p.h"

#include "engine/expr/EngineErrors.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::detail {
namespace {

struct RealCase {
    const char* locale;  // "en" or "ru"
    const char* text;
    std::optional<double> real;  // nothing: EConvertError naming the text
};

TEST(PropValues, TextAsRealInEitherLocale) {
    const RealCase cases[] = {
        {"en", "1.5", 1.5},
        {"en", " \t1.5\r\n", 1.5},
        {"en", "-2.25e2", -225.0},
        {"en", "1,000.5", 1000.5},
        {"en", ".5", 0.5},
        {"ru", "1,5", 1.5},
        {"ru", "1.5", 1.5},
        {"ru", "1 000,5", 1000.5},
        {"ru", " -0.5 ", -0.5},
        {"en", "abc", std::nullopt},
        {"en", "", std::nullopt},
        {"en", "NaN", std::nullopt},
        {"en", "Infinity", std::nullopt},
        {"en", "1E400", std::nullopt},
        {"en", "1.5.5", std::nullopt},
        {"ru", "1.2,5", std::nullopt},
        {"en", "+-1", std::nullopt},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.text + "'");
        text::ScopedLocaleSettings locale(std::string(c.locale) == "ru"
                                              ? text::LocaleSettings::russian()
                                              : text::LocaleSettings::englishUS());
        if (c.real) {
            EXPECT_EQ(PropReal(Value::string(c.text)), *c.real);
            continue;
        }
        try {
            PropReal(Value::string(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.text) + "' is not a valid floating point value");
        }
    }
}

TEST(PropValues, NumbersOfEveryKindAndTheirErrors) {
    text::ScopedLocaleSettings locale(text::LocaleSettings::englishUS());
    EXPECT_EQ(PropReal(Value()), 0.0);
    EXPECT_EQ(PropReal(Value::boolean(true)), -1.0);
    EXPECT_EQ(PropReal(Value::currency(Currency{15000})), 1.5);
    EXPECT_EQ(PropReal(Value::date(45000.25)), 45000.25);
    try {
        PropReal(Value::null());
        ADD_FAILURE() << "accepted";
    } catch (const EVariantError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Could not convert variant of type (Null) into type (floating point)");
    }
    EXPECT_EQ(PropInteger(Value::string("2.5")), 2);  // halves to even
    EXPECT_EQ(PropInteger(Value::string("$FF")), 255);
    EXPECT_EQ(PropInteger(Value::real(3.5)), 4);
    EXPECT_THROW(PropInteger(Value::string("1e12")), EConvertError);
    EXPECT_FALSE(PropBoolean(Value::string(" 0.0 ")));
    EXPECT_FALSE(PropBoolean(Value::string("false")));
    EXPECT_TRUE(PropBoolean(Value::string("yes")));
    EXPECT_TRUE(PropBoolean(Value::string("NaN")));  // no number, and not "FALSE"
}

}  // namespace
}  // namespace orvane::detail
