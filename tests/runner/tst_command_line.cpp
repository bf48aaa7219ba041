/*
 * Checks that UTF-16 program arguments become UTF-8 one for one, so an argument that cannot be
 * converted turns empty while its neighbours keep their places. Each data row goes through wide()
 * into utf8Arguments, and bytes() brings the result into the type of the expected column. Two more
 * cases call utf8FromWide directly, for a null pointer and for text after the terminator.
 */
#include <QTest>

#include "command_line.h"
#include "test_registry.h"

namespace {

// The size goes along with the pointer, so exactly the text's UTF-16 units are copied, an unpaired
// surrogate included.
std::vector<std::u16string> wide(const QStringList& texts) {
    std::vector<std::u16string> out;
    for (const QString& text : texts) out.emplace_back(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    return out;
}

// Passing the size keeps bytes behind an embedded zero, which would otherwise drop out of the
// comparison.
QList<QByteArray> bytes(const std::vector<std::string>& texts) {
    QList<QByteArray> out;
    for (const auto& text : texts) out.push_back(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return out;
}

const QChar kHighSurrogate(0xD83D);  // first half of U+1F600
const QChar kLowSurrogate(0xDE00);

}  // namespace

class TestCommandLine final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convertsEachArgumentInPlace_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QList<QByteArray>>("expected");

        QTest::newRow("no arguments") << QStringList{} << QList<QByteArray>{};
        QTest::newRow("launcher, two words, empty")
            << QStringList{"--launcher=C:\\Apps\\quandrel_app.exe", "two words", ""}
            << QList<QByteArray>{"--launcher=C:\\Apps\\quandrel_app.exe", "two words", ""};
        QTest::newRow("cyrillic as its UTF-8 bytes")
            << QStringList{QString::fromUtf8("Привет")}
            << QList<QByteArray>{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"};
        QTest::newRow("surrogate pair as four bytes")
            << QStringList{QString() + kHighSurrogate + kLowSurrogate} << QList<QByteArray>{"\xF0\x9F\x98\x80"};
        QTest::newRow("unpaired high surrogate empties only its argument")
            << QStringList{"a", QString("x") + kHighSurrogate + "y", "b"} << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("unpaired high surrogate at the end") << QStringList{QString("x") + kHighSurrogate}
                                                            << QList<QByteArray>{""};
        QTest::newRow("lone low surrogate") << QStringList{QString(kLowSurrogate) + "z", "ok"}
                                            << QList<QByteArray>{"", "ok"};
        QTest::newRow("longer than the cap is cut to 32767 units")
            << QStringList{QString(40000, 'x'), "next"}
            << QList<QByteArray>{QByteArray(32767, 'x'), "next"};
        // 32767 letters of two bytes each give 65534 bytes, so the cap counts UTF-16 units and not
        // the bytes that come out.
        QTest::newRow("two-byte letters at the cap keep every unit")
            << QStringList{QString(32767, QChar(0x0431))} << QList<QByteArray>{QByteArray("\xD0\xB1").repeated(32767)};
        // 32766 letters and a pair make 32768 units; cut to 32767, the text ends on half a pair
        // and is emptied like any other unpaired surrogate.
        QTest::newRow("cap splitting a pair leaves an invalid text")
            << QStringList{QString(32766, 'a') + kHighSurrogate + kLowSurrogate} << QList<QByteArray>{""};
    }
    void convertsEachArgumentInPlace() {
        QFETCH(QStringList, arguments);
        QFETCH(QList<QByteArray>, expected);
        QCOMPARE(bytes(quandrel::utf8Arguments(wide(arguments))), expected);
    }

    void absentTextIsEmpty() { QCOMPARE(quandrel::utf8FromWide(nullptr), std::string()); }

    void readsOnlyUpToTheTerminatingZero() {
        const char16_t text[] = {u'a', u'b', 0, u'c', 0};
        QCOMPARE(quandrel::utf8FromWide(text), std::string("ab"));
    }
};

QUANDREL_TEST(TestCommandLine);
#include "tst_command_line.moc"
