// The build's check of the shell's and the widgets' folder order, run on a small tree of its own.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

namespace {

const QString kUnits = QStringLiteral("shell/core=0,shell/words=1,shell/answers=4,shell/router=5,widgets/kit=0,widgets=1,state=1");

bool writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

}  // namespace

class TstIncludeOrder final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void check_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("passes");
        QTest::newRow("same folder") << "shell/words/a.cpp" << QByteArray("#include \"shell/words/b.h\"") << true;
        QTest::newRow("a folder before") << "shell/router/a.cpp" << QByteArray("#include \"shell/words/b.h\"") << true;
        QTest::newRow("a sub-folder of answers reaching down") << "shell/answers/market/a.cpp"
                                                               << QByteArray("#include \"shell/core/b.h\"") << true;
        QTest::newRow("siblings of one rank") << "shell/answers/market/a.cpp"
                                              << QByteArray("#include \"shell/answers/plans/b.h\"") << true;
        QTest::newRow("an answer reaching the router") << "shell/answers/market/a.cpp"
                                                       << QByteArray("#include \"shell/router/rule_chain.h\"") << false;
        QTest::newRow("core reaching words") << "shell/core/a.h" << QByteArray("  #  include \"shell/words/b.h\"") << false;
        QTest::newRow("outside every unit") << "shell/core/a.cpp" << QByteArray("#include \"utils/json.h\"") << true;
        QTest::newRow("system header") << "shell/core/a.cpp" << QByteArray("#include <QString>") << true;
        QTest::newRow("the kit reaching state") << "widgets/kit/a.cpp" << QByteArray("#include \"state/x.h\"") << false;
        QTest::newRow("the kit reaching a feature piece") << "widgets/kit/a.cpp"
                                                          << QByteArray("#include \"widgets/skin_services.h\"") << false;
        QTest::newRow("a feature piece using the kit") << "widgets/a.cpp" << QByteArray("#include \"widgets/kit/b.h\"") << true;
    }
    void check() {
        QFETCH(QString, file);
        QFETCH(QByteArray, line);
        QFETCH(bool, passes);
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        if (cmake.isEmpty()) QSKIP("cmake is not on the path");
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(writeFile(root.filePath(file), line + "\n"));
        const QString folder = file.section(u'/', 0, 0);
        const QString stamp = root.filePath(QStringLiteral("stamp"));
        QProcess run;
        run.start(cmake, {QStringLiteral("-DROOT=") + root.path(), QStringLiteral("-DFOLDER=") + folder,
                          QStringLiteral("-DUNITS=") + kUnits, QStringLiteral("-DSTAMP=") + stamp, QStringLiteral("-P"),
                          QStringLiteral(QUANDREL_SOURCE_DIR "/cmake/check_order.cmake")});
        QVERIFY(run.waitForFinished(60000));
        const QString said = QString::fromUtf8(run.readAllStandardError());
        QCOMPARE(run.exitCode() == 0, passes);
        QCOMPARE(QFile::exists(stamp), passes);
        // A refusal names the file and the line, so the fault is found at once.
        if (!passes) QVERIFY2(said.contains(file) && said.contains(QString::fromUtf8(line.trimmed())), qPrintable(said));
    }
};

QUANDREL_TEST(TstIncludeOrder);
#include "tst_include_order.moc"
