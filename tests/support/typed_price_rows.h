#pragma once
// The typed prices every price field is driven with, in roubles: each read exactly by the money
// rules' reader or refused, with the words under the field (empty: the form's own words only).
#include <QString>
#include <QtTest>

namespace quandrel::test {

inline constexpr qint64 kPriceRefused = -1;

// Columns: field (QString, the suite's own name of the field typed in), typed (QString), sent
// (qint64 minor units, kPriceRefused when refused), why (QString).
inline void addTypedPriceColumns() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<QString>("why");
}

inline void addTypedPriceRows(const QString& field) {
    const QString decimals = QString::fromUtf8("После запятой — не больше 2 знаков для этой валюты");
    const struct {
        const char* name;
        const char* typed;
        qint64 sent;
        QString why;
    } rows[] = {
        {"1,500 is neither fifteen hundred nor 1,50", "1,500", kPriceRefused, decimals},
        {"exponent", "1e4", kPriceRefused, QString()},
        {"beyond the kopecks", "0,005", kPriceRefused, decimals},
        {"blank between groups", "1 500", 150000, QString()},
        {"comma as the point", "1500,5", 150050, QString()},
        {"negative", "-5", kPriceRefused, QString::fromUtf8("Сумма не может быть отрицательной")},
        {"both marks", "1,234.56", kPriceRefused,
         QString::fromUtf8("Одна запятая или точка, без разделителей разрядов: например, 1234,56")},
        {"huge", "10000000000000000", kPriceRefused, QString::fromUtf8("Такой суммы не бывает — проверьте цифры")},
        {"zero", "0", kPriceRefused, QString::fromUtf8("Сумма должна быть больше нуля")},
    };
    for (const auto& r : rows)
        QTest::newRow(qPrintable(field + QStringLiteral(": ") + QString::fromUtf8(r.name)))
            << field << QString::fromUtf8(r.typed) << r.sent << r.why;
}

}  // namespace quandrel::test
