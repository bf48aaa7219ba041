// Money and counts. The input is a typed amount, read by the typed-amount reader and by the
// server-amount parser in every currency;
// the same bytes are then taken as random numbers (any bit pattern of a real, NaN and the
// infinities included) and written by every formatter. Beside faults, what the formatters
// promise is checked: an amount read is at least one minor unit, a field's text reads back as
// its amount, counts group their digits and nothing else. The rouble reader of venue pages
// takes the text as a page label and as the page script's result; every price it reads is positive.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>

#include "fuzz_support.h"
#include "l10n/app_localizations.h"
#include "models/money_rules.h"
#include "services/rouble_prices.h"
#include "utils/decimal_reading.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"

namespace {
using namespace quandrel;

const QString kCurrencies[] = {QStringLiteral("RUB"), QStringLiteral("USD"), QStringLiteral("EUR"), QString(),
                               QStringLiteral("KZT")};

std::string show(qint64 v) { return std::to_string(v); }

void writeAmount(qint64 minor, const QString& currency) {
    (void)minorUnitDivisor(currency);
    (void)minorToPlain(minor, currency);
    const QString field = minorToField(minor, currency);
    (void)minorToMajor(minor, currency);
    (void)currencySymbol(currency);
    for (bool exact : {false, true})
        for (bool showSign : {false, true}) (void)moneyText(minor, currency, {.exact = exact, .showSign = showSign});
    (void)priceText(minor, currency);
    // What the field shows is what a user who leaves it alone sends back.
    if (minor >= 1 && minor <= 1'000'000'000'000LL) {
        const auto back = readTypedAmount(field, currency).minor;
        if (back != minor)
            fuzz::broken("minorToField", show(minor) + " " + currency.toStdString() + " -> \"" + field.toStdString() +
                                             "\" reads back as " + (back ? show(*back) : std::string("nothing")));
    }
}

void writeCount(qint64 n) {
    QString plain = countText(n);
    plain.remove(QChar(0x202F));
    plain.replace(QChar(0x2212), QLatin1Char('-'));
    if (plain != QString::number(n))
        fuzz::broken("countText", show(n) + " -> \"" + countText(n).toStdString() + "\"");
    const int form = ruPluralIndex(n);
    if (form < 0 || form > 2) fuzz::broken("ruPluralIndex", show(n) + " -> " + std::to_string(form));
    (void)ruPlural(n, QStringLiteral("скин"), QStringLiteral("скина"), QStringLiteral("скинов"));
    for (const char* language : {"ru", "en"})
        (void)AppLocalizations::lookup(QString::fromLatin1(language)).statListedCopies(n);
}

void writeFees(qint64 v) {
    const qint64 fee = marketSaleFeeMinor(v);
    const qint64 kept = saleKeptMinor(v);
    const qint64 toCard = saleToCardMinor(v);
    if (v > 0 && (fee < 0 || fee > v || kept != v - fee || toCard < 0 || toCard > kept))
        fuzz::broken("sale fees", show(v) + " -> fee " + show(fee) + ", kept " + show(kept) + ", to card " + show(toCard));
    (void)outlayFromShelfCost(v);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString typed = fuzz::textOf(data, size);
    for (const QString& currency : kCurrencies) {
        if (const auto minor = parseServerAmountToMinorUnits(typed, currency)) {
            if (*minor < 1) fuzz::broken("parseServerAmountToMinorUnits", "read \"" + typed.toStdString() + "\" as " + show(*minor));
            writeAmount(*minor, currency);
        }
        const TypedAmount read = readTypedAmount(typed, currency);
        if (read.minor) {
            if (*read.minor < 1 || *read.minor > kMostAmountMinor)
                fuzz::broken("readTypedAmount", "read \"" + typed.toStdString() + "\" as " + show(*read.minor));
            writeAmount(*read.minor, currency);
        }
        (void)typedAmountRefusal(read, typed);
    }
    (void)groupDigits(typed);
    (void)AppLocalizations::tag(typed);
    for (qint64 price : parseRoublePrices(typed))
        if (price < 1) fuzz::broken("parseRoublePrices", "read a price below one kopeck");
    if (const auto observation = observationFromPage(fromQString(typed))) (void)observation->toJson().dump();

    FuzzedDataProvider numbers(data, size);
    while (numbers.remaining_bytes() > 0) {
        const auto n = numbers.ConsumeIntegral<qint64>();
        const double real = std::bit_cast<double>(numbers.ConsumeIntegral<quint64>());
        const int digits = numbers.ConsumeIntegralInRange(-2, 16);
        const bool showSign = numbers.ConsumeBool();
        for (const QString& currency : kCurrencies) {
            writeAmount(n, currency);
            (void)majorToMinorUnits(real, currency);
        }
        writeCount(n);
        writeFees(n);
        (void)percentText(real, digits, showSign);
        (void)percentTextOf(real);
        (void)decimalText(real, digits);
        const std::optional<qint64> maybe = numbers.ConsumeBool() ? std::optional<qint64>(n / 3) : std::nullopt;
        (void)approxMark(n, maybe, n % 5);
        (void)costNote(maybe, n, std::nullopt);
        (void)costNote(n, maybe, n % 7);
    }
    return 0;
}
