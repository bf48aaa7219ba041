#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "platform/file_picker.h"
#include "screens/settings/settings_backups.h"
#include "settings_test_world.h"
#include "test_registry.h"

using namespace quandrel;
using test::button;

namespace {
QCoro::Task<std::optional<QString>> backupsPicked(std::optional<QString> path) { co_return path; }

void backupsWrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

class TstSettingsBackups final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SettingsWorld> _w;
    std::unique_ptr<QTemporaryDir> _dir;

    SettingsBackups* open() {
        _w->signIn();
        return _w->openSettings()->findChild<SettingsBackups*>("settings-backups");
    }
    void saveTo(std::optional<QString> path) {
        FilePicker::setSavePickerForTests([path](QString, QString) { return backupsPicked(path); });
    }
    void pick(std::optional<QString> path) {
        FilePicker::setPickerForTests([path] { return backupsPicked(path); });
    }
    void answerSheet(const QString& name, bool yes) {
        QTRY_VERIFY(_w->over(name));
        test::click(_w->over<KitButton>(name + (yes ? "-confirm" : "-cancel")));
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() {
        _w = std::make_unique<test::SettingsWorld>();
        _dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        FilePicker::setPickerForTests({});
        FilePicker::setSavePickerForTests({});
        _w.reset();
        _dir.reset();
    }

    // «Отмена» to the warning asks the server nothing; «Продолжить» writes the server's object
    // with two-space indentation into a file only its owner can read.
    void guardBackup() {
        const Json backup = Json::parse(R"({"accounts":[{"accountId":"a1","maFile":{"shared_secret":"s"}}]})");
        _w->server->answerJson("GET", "/accounts/steam-guard/export", backup);
        const QString path = _dir->filePath("steam-guard-backup.json");
        saveTo(path);
        SettingsBackups* b = open();
        test::click(button(b, "settings-guard-backup"));
        answerSheet("guard-backup-ask", false);
        QTRY_VERIFY(!_w->over("guard-backup-ask"));
        QCOMPARE(_w->count("GET", "/accounts/steam-guard/export"), 0);

        test::click(button(b, "settings-guard-backup"));
        answerSheet("guard-backup-ask", true);
        QTRY_COMPARE(Notices::currentText(), QString("Резервная копия сохранена"));
        QVERIFY(!b->guardBusy());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromStdString(backup.dump(2)));
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                    QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    // A cancelled save writes nothing and says nothing; the button works again.
    void cancelledExport() {
        _w->server->answerJson("GET", "/items/export", Json{{"items", Json::array()}});
        saveTo(std::nullopt);
        SettingsBackups* b = open();
        Notices::hide();
        test::click(button(b, "settings-export-policies"));
        QTRY_COMPARE(_w->count("GET", "/items/export"), 1);
        QTRY_VERIFY(!b->exportBusy());
        QVERIFY(button(b, "settings-export-policies")->isEnabled());
        QCOMPARE(Notices::currentText(), QString());
    }

    // A file that is no policies copy is refused in place and nothing is sent; an object is
    // asked about first, and «Восстановить» sends it back exactly as read.
    void restore_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isCopy");
        QTest::newRow("a JSON list") << QByteArray("[1,2]") << false;
        QTest::newRow("UTF-16 bytes") << QByteArray::fromHex("fffe7b002200610022003a0031007d00") << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("binary") << QByteArray::fromHex("00ff10fe7b7d") << false;
        QTest::newRow("not JSON") << QByteArray("policies") << false;
        QTest::newRow("an object") << QByteArray(R"({"z":1.0,"a":[{"minPrice":5e0}],"b":"т"})") << true;
    }
    void restore() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isCopy);
        const QString path = _dir->filePath("quandrel-policies.json");
        backupsWrite(path, bytes);
        pick(path);
        _w->server->answerJson("POST", "/items/import", Json{{"imported", 3}, {"skipped", Json::array()}});
        SettingsBackups* b = open();
        test::click(button(b, "settings-import-policies"));
        if (!isCopy) {
            QTRY_COMPARE(Notices::currentText(),
                         QString("Это не копия политик бота: выберите файл quandrel-policies.json, сохранённый кнопкой "
                                 "«Экспорт ценовых политик»"));
            QVERIFY(!_w->over("restore-ask"));
            QCOMPARE(_w->count("POST", "/items/import"), 0);
            QVERIFY(!b->importBusy());
            return;
        }
        QTRY_VERIFY(_w->over("restore-ask"));
        QVERIFY(_w->over("restore-ask")->findChildren<QLabel*>().first()->text() ==
                "Восстановить политики из «quandrel-policies.json»?");
        answerSheet("restore-ask", true);
        QTRY_COMPARE(Notices::currentText(), QString("Восстановлено политик: 3"));
        const auto& all = _w->server->requests();
        const auto sent = std::find_if(all.begin(), all.end(), [](const auto& r) { return r.path == "/items/import"; });
        QVERIFY(sent != all.end());
        QCOMPARE(sent->json().dump(), Json::parse(bytes).dump());
    }

    // «Отмена» to the question sends nothing; skipped accounts are listed after the count; a
    // file over 16 MiB is refused before it is read.
    void restoreAnswers() {
        const QString path = _dir->filePath("p.json");
        backupsWrite(path, R"({"items":[]})");
        pick(path);
        _w->server->answerJson("POST", "/items/import", Json{{"imported", 2}, {"skipped", Json{"acc-x", "acc-y"}}});
        SettingsBackups* b = open();
        test::click(button(b, "settings-import-policies"));
        answerSheet("restore-ask", false);
        QTRY_VERIFY(!b->importBusy());
        QCOMPARE(_w->count("POST", "/items/import"), 0);
        test::click(button(b, "settings-import-policies"));
        answerSheet("restore-ask", true);
        QTRY_COMPARE(Notices::currentText(),
                     QString("Восстановлено: 2, пропущено (нет такого аккаунта): acc-x, acc-y"));

        const QString big = _dir->filePath("big.json");
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(SettingsBackups::kMaxRestoreBytes + 1));
        }
        pick(big);
        Notices::hide();
        test::click(button(b, "settings-import-policies"));
        QTRY_VERIFY(Notices::currentText().startsWith("Это не копия политик бота"));
        QTRY_COMPARE(_w->count("POST", "/items/import"), 1);
    }
};

QUANDREL_TEST(TstSettingsBackups);
#include "tst_settings_backups.moc"
