#include "app_settings.h"
#include "fixture_install.h"
#include "platform/host_options.h"

#include <QProcess>
#include <QTest>

namespace {

// Used both as the file name of the copy and in the expected help and version texts, which must
// agree.
constexpr char programName[] = "kalvoran_jee_2027";

// The defaults describe a run that did not end by itself, so a check for a normal exit fails on
// them.
struct Finished {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// The built program, copied beside the fixture's `data` folder.
QString installProgram(const FixtureInstall& install)
{
    const QString program = install.path() + QLatin1Char('/') + QLatin1String(programName);
    // An empty path reports the failed copy; the tests check for it before running anything.
    if (!QFile::copy(QStringLiteral(HOST_EXECUTABLE), program))
        return {};
    QFile::setPermissions(program, QFile::permissions(QStringLiteral(HOST_EXECUTABLE)));
    return program;
}

Finished run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Finished finished;
    // Two minutes at most. The wait also fails if the program could not be started, and both cases
    // return the defaults.
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess object is destroyed.
        process.waitForFinished();
        return finished;
    }
    finished.status = process.exitStatus();
    finished.exitCode = process.exitCode();
    finished.output = process.readAllStandardOutput();
    finished.errors = process.readAllStandardError();
    return finished;
}

QProcessEnvironment headless()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the program create and show windows on a machine without a
    // display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// No display at all: the program fails if it tries to open a window.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform variable goes too: an inherited "offscreen" would let a window open unnoticed.
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        environment.remove(QLatin1String(name));
    return environment;
}

QStringList reportedArguments(const QByteArray& output)
{
    QStringList arguments;
    for (const QByteArray& line : output.split('\n')) {
        // The prefix is 10 characters long, so "argument: --self-test" gives "--self-test", and a
        // line with nothing after the prefix still counts as an empty argument.
        if (line.startsWith("argument: "))
            arguments.append(QString::fromUtf8(line.mid(10)));
    }
    return arguments;
}

} // namespace

// The program `kalvoran_jee_2027` started as a user starts it, from a folder whose `data/app.so` is a
// stand-in module that reports what happens to it.
class HostProcessTest : public QObject {
    Q_OBJECT

private slots:
    void optionsAnsweredWithoutModuleOrWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expectedOutput");

        // Built with the host's own functions, so these rows check that the program prints the
        // text unaltered, not what the text says.
        const QByteArray help = QByteArray::fromStdString(HostOptions::helpText(programName));
        const QByteArray version
            = QByteArray::fromStdString(HostOptions::versionText(programName, AppSettings::productVersion));
        QTest::newRow("version") << QStringList { "--version" } << version;
        QTest::newRow("version after a toolkit option")
            << QStringList { "-platform", "offscreen", "--version" } << version;
        QTest::newRow("help") << QStringList { "--help" } << help;
        QTest::newRow("short help") << QStringList { "-h" } << help;
        QTest::newRow("help with self-test") << QStringList { "--self-test", "--help" } << help;
    }

    void optionsAnsweredWithoutModuleOrWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expectedOutput);
        // A module that announces its loading on standard output, which must hold the answer alone.
        FixtureInstall install(ModuleFile::Failing);
        const QString program = installProgram(install);
        QVERIFY(!program.isEmpty());

        const Finished finished = run(program, arguments, withoutDisplay());
        QCOMPARE(finished.status, QProcess::NormalExit);
        QCOMPARE(finished.exitCode, 0);
        // Compared as a whole, so one extra line, such as the module's loading report, fails the
        // test.
        QCOMPARE(finished.output, expectedOutput);
        QCOMPARE(finished.errors, QByteArray());
    }

    void versionIsTheOneTheUpdateCheckCompares()
    {
        // Written out on purpose, not derived: whoever changes the product version must change it
        // here too.
        QCOMPARE(QByteArray(AppSettings::productVersion), QByteArray("1.0.18+19"));
    }

    void brokenModuleExitsWithOneAndShowsNoWindow_data()
    {
        QTest::addColumn<ModuleFile>("module");
        QTest::addColumn<QByteArray>("expectedError");
        QTest::addColumn<bool>("moduleLoaded");

        // Only the start of the message is given, because the reason after it depends on the case;
        // the test looks for it with contains().
        QTest::newRow("module missing") << ModuleFile::Missing << QByteArray("Failed to load the app module: ") << false;
        QTest::newRow("module not a library")
            << ModuleFile::NotALibrary << QByteArray("Failed to load the app module: ") << false;
        // This module loads and prints its line, but its entry point returns false, so the failure
        // comes one step later than in the rows above.
        QTest::newRow("page cannot be created")
            << ModuleFile::Failing << QByteArray("Failed to create view controller.\n") << true;
    }

    void brokenModuleExitsWithOneAndShowsNoWindow()
    {
        QFETCH(ModuleFile, module);
        QFETCH(QByteArray, expectedError);
        QFETCH(bool, moduleLoaded);
        FixtureInstall install(module);
        const QString program = installProgram(install);
        QVERIFY(!program.isEmpty());

        const Finished finished = run(program, {}, headless());
        QCOMPARE(finished.status, QProcess::NormalExit);
        QCOMPARE(finished.exitCode, 1);
        QVERIFY2(finished.errors.contains(expectedError), finished.errors.constData());
        QCOMPARE(finished.output.contains("fixture module loaded"), moduleLoaded);
        QVERIFY2(!finished.output.contains("window became visible"), finished.output.constData());
    }

    void appGetsItsArgumentsAsUtf8AndItsWindowShown()
    {
        FixtureInstall install(ModuleFile::Succeeding);
        const QString program = installProgram(install);
        QVERIFY(!program.isEmpty());

        // The shell passes bytes that are not UTF-8, which a QProcess argument cannot carry.
        const QString script
            = QStringLiteral("exec \"$0\" -platform offscreen --self-test \"$1\" \"$(printf 'a\\377b')\" \"\" last");
        // With -c, the first argument after the script becomes $0, here the program, and the next
        // becomes $1. exec replaces the shell, so the exit code and output are the program's own.
        // The shell's printf turns \377 into the byte FF, which cannot occur in UTF-8.
        const Finished finished = run(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), script, program, QStringLiteral("Ünïcödé ✓ भौतिकी") }, headless());
        QCOMPARE(finished.status, QProcess::NormalExit);
        // The run ends by itself because the succeeding module asks the application to quit once
        // the window is visible.
        QCOMPARE(finished.exitCode, 0);
        QVERIFY2(finished.output.contains("window became visible"), finished.output.constData());
        // The toolkit's own option is gone, the text that is not UTF-8 arrives empty.
        QCOMPARE(reportedArguments(finished.output), QStringList({ "--self-test", "Ünïcödé ✓ भौतिकी", "", "", "last" }));
    }

    void windowsResourcesCarryTheSameVersion()
    {
        QFile script(QStringLiteral(HOST_RESOURCE_SCRIPT));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QByteArray text = script.readAll();
        const QByteArray productVersion(AppSettings::productVersion);
        QByteArray fileVersion = productVersion;
        fileVersion.replace('+', '.');
        QByteArray numbers = fileVersion;
        numbers.replace('.', ',');

        // The line break in the search keeps a longer number such as 1,0,18,190 from matching. The
        // script is read without text translation, so its lines must end in a bare line feed.
        QVERIFY(text.contains("FILEVERSION " + numbers + "\n"));
        QVERIFY(text.contains("PRODUCTVERSION " + numbers + "\n"));
        QVERIFY(text.contains("VALUE \"FileVersion\", \"" + fileVersion + "\""));
        QVERIFY(text.contains("VALUE \"ProductVersion\", \"" + productVersion + "\""));
    }
};

// The test itself opens no window, so it gets an application object without GUI support and needs
// no display.
QTEST_GUILESS_MAIN(HostProcessTest)
#include "tst_host_process.moc"
