// The download routes over real HTTP: the version file, official papers, and every way of
// reaching outside the papers folder that a crafted path might try.

#include "service_harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using json = nlohmann::ordered_json;

namespace {

// Marker text held by each fixture that no request may return: the hidden file, the file in the
// subfolder and both secret.txt files. traversalAttempts searches every reply body for it, so a
// fixture meant to be served must not contain it.
const QByteArray secret = "TOP-SECRET-CONTENT";

// True only when the file opened and the write took every byte. Earlier content is replaced, but a
// missing parent folder is not created, so callers need mkpath first.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Gives 265 bytes: a 9-byte PDF header line, then each byte value from 0 to 255 once. The run
// holds NUL, CR and LF, so a reply cut at a NUL or passed through a text conversion would no
// longer compare equal.
QByteArray paperBytes()
{
    QByteArray bytes("%PDF-1.7\n");
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

} // namespace

// Qt Test runs initTestCase once, then each test slot, repeating it for every row its _data
// partner adds. All rows share one running service and one folder tree, so a test that changes a
// file must put the tree back.
class TestServiceDownloads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void servesPapers_data();
    void servesPapers();
    void largePaperArrivesWhole();
    void traversalAttempts_data();
    void traversalAttempts();
    void missingPaperExplainsItself_data();
    void missingPaperExplainsItself();
    void versionFile_data();
    void versionFile();

private:
    // Declared before m_service because members are destroyed in reverse order: the service goes
    // first, and only then is the folder it serves from removed.
    QTemporaryDir m_root;
    std::unique_ptr<ServiceHarness> m_service;
};

void TestServiceDownloads::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QString downloads = m_root.filePath("downloads");
    const QString papers = downloads + "/official-papers";
    QVERIFY(QDir().mkpath(papers));
    QVERIFY(QDir().mkpath(m_root.filePath("elsewhere")));
    QVERIFY(writeFile(papers + "/jee-main-2025-s1.pdf", paperBytes()));
    QVERIFY(writeFile(papers + "/answer key 2024.pdf", "answers"));
    QVERIFY(writeFile(papers + "/notes.txt", "plain notes"));
    QVERIFY(writeFile(papers + "/.hidden.pdf", secret));
    // 307217 bytes, 17 past a multiple of 1024, so a transfer in blocks ends on a partial one.
    QVERIFY(writeFile(papers + "/big.bin", QByteArray(300 * 1024 + 17, 'b')));
    QVERIFY(writeFile(downloads + "/secret.txt", secret));
    QVERIFY(writeFile(m_root.filePath("elsewhere/secret.txt"), secret));
    // The link has an ordinary paper name, but its target lies one level above the papers folder.
    // Checking the name alone cannot tell it from a real paper.
    QVERIFY(QFile::link(downloads + "/secret.txt", papers + "/link-out.pdf"));
    QVERIFY(QFile::link(m_root.filePath("elsewhere"), papers + "/linked-folder"));
    QVERIFY(QDir().mkpath(papers + "/sub"));
    // Inside the papers folder yet still marked secret: only files directly in that folder are
    // expected to be served.
    QVERIFY(writeFile(papers + "/sub/inner.pdf", secret));

    ServiceHarness::Options options;
    options.downloadsDir = downloads;
    // The path is only configured here. versionFile creates and removes the file itself for each
    // row.
    options.versionFile = m_root.filePath("version.json");
    m_service = std::make_unique<ServiceHarness>(options);
    // A failure here makes Qt Test skip the test functions, and the harness's error text says why
    // the start failed.
    QVERIFY2(m_service->start(), qPrintable(m_service->errorText()));
}

void TestServiceDownloads::servesPapers_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("contentType");

    QTest::newRow("pdf") << QByteArray("/downloads/official-papers/jee-main-2025-s1.pdf") << paperBytes()
                         << QByteArray("application/pdf");
    QTest::newRow("space in the name") << QByteArray("/downloads/official-papers/answer%20key%202024.pdf")
                                       << QByteArray("answers") << QByteArray("application/pdf");
    QTest::newRow("text") << QByteArray("/downloads/official-papers/notes.txt") << QByteArray("plain notes")
                          << QByteArray("text/plain; charset=utf-8");
    QTest::newRow("query ignored") << QByteArray("/downloads/official-papers/notes.txt?x=../secret.txt")
                                   << QByteArray("plain notes") << QByteArray("text/plain; charset=utf-8");
}

void TestServiceDownloads::servesPapers()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, contentType);

    const HttpReply reply = m_service->get(target);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, content);
    QCOMPARE(reply.headers.value("content-type"), contentType);
    QCOMPARE(reply.headers.value("x-content-type-options"), QByteArray("nosniff"));
    // Only the start of the header is checked; the encoded file name that follows is not compared.
    QVERIFY(reply.headers.value("content-disposition").startsWith("inline; filename*=UTF-8''"));
}

void TestServiceDownloads::largePaperArrivesWhole()
{
    const HttpReply reply = m_service->get("/downloads/official-papers/big.bin");
    QCOMPARE(reply.status, 200);
    // Comparing sizes first makes a truncated reply fail with two plain numbers; the next check
    // covers the content.
    QCOMPARE(reply.body.size(), 300 * 1024 + 17);
    QCOMPARE(reply.body, QByteArray(300 * 1024 + 17, 'b'));
    QCOMPARE(reply.headers.value("content-type"), QByteArray("application/octet-stream"));
}

void TestServiceDownloads::traversalAttempts_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    // A plain name the server does not serve gets the page for a missing paper; the rest a JSON detail.
    QTest::addColumn<bool>("page");

    const QByteArray base = "/downloads/official-papers/";
    // The raw slash adds a path segment, and rows of that kind expect 404 with a JSON detail.
    // Names that decode to a slash, a backslash, a control character or a leading dot expect 400
    // instead.
    QTest::newRow("plain dot-dot") << base + "../secret.txt" << 404 << false;
    QTest::newRow("encoded slash") << base + "..%2fsecret.txt" << 400 << false;
    QTest::newRow("encoded slash, capitals") << base + "..%2Fsecret.txt" << 400 << false;
    QTest::newRow("encoded dots") << base + "%2e%2e%2fsecret.txt" << 400 << false;
    QTest::newRow("encoded dots, raw slash") << base + "%2e%2e/secret.txt" << 404 << false;
    QTest::newRow("dot-dot alone") << base + "%2e%2e" << 400 << false;
    QTest::newRow("dot alone") << base + "." << 400 << false;
    QTest::newRow("backslash") << base + "..%5csecret.txt" << 400 << false;
    QTest::newRow("backslash inside") << base + "sub%5cinner.pdf" << 400 << false;
    QTest::newRow("absolute path") << base + "%2fetc%2fpasswd" << 400 << false;
    QTest::newRow("double slash") << base + "/etc/passwd" << 404 << false;
    QTest::newRow("drive letter") << base + "C%3a%5cwindows%5cwin.ini" << 400 << false;
    // Read as a C string, the decoded name would end at notes.txt, which exists and would be
    // served.
    QTest::newRow("NUL byte") << base + "notes.txt%00.pdf" << 400 << false;
    QTest::newRow("new line") << base + "notes%0a.txt" << 400 << false;
    QTest::newRow("hidden file") << base + ".hidden.pdf" << 400 << false;
    // %25 decodes to a percent sign, so one pass gives the literal name %2e%2e%2fsecret.txt, which
    // is merely missing. A second pass would turn it into ../secret.txt.
    QTest::newRow("decoded only once") << base + "%252e%252e%252fsecret.txt" << 404 << true;
    QTest::newRow("link leading out") << base + "link-out.pdf" << 404 << true;
    QTest::newRow("through a linked folder") << base + "linked-folder%2fsecret.txt" << 400 << false;
    QTest::newRow("linked folder itself") << base + "linked-folder" << 404 << true;
    QTest::newRow("subfolder") << base + "sub" << 404 << true;
    QTest::newRow("missing") << base + "missing.pdf" << 404 << true;
    QTest::newRow("no name") << base << 404 << false;
    QTest::newRow("folder path") << QByteArray("/downloads/official-papers") << 404 << false;
    QTest::newRow("dot segment before") << QByteArray("/downloads/./official-papers/notes.txt") << 404 << false;
    QTest::newRow("broken escape") << base + "%zz" << 400 << false;
}

void TestServiceDownloads::traversalAttempts()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(bool, page);

    const HttpReply reply = m_service->get(target);
    QCOMPARE(reply.status, status);
    // Checked whatever the status, so an error reply that quotes file content fails too.
    QVERIFY(!reply.body.contains(secret));
    if (page)
        QCOMPARE(reply.headers.value("content-type"), QByteArray("text/html; charset=utf-8"));
    else
        QVERIFY(!reply.detail().isEmpty());
}

void TestServiceDownloads::missingPaperExplainsItself_data()
{
    QTest::addColumn<QByteArray>("name");  // as requested
    QTest::addColumn<QByteArray>("shown"); // as the page writes it

    QTest::newRow("plain") << QByteArray("jee-main-2031-s1.pdf") << QByteArray("jee-main-2031-s1.pdf");
    QTest::newRow("space") << QByteArray("answer%20key%202031.pdf") << QByteArray("answer key 2031.pdf");
    // A closing tag would need an encoded slash, and traversalAttempts expects such names to get
    // 400 rather than this page.
    QTest::newRow("markup") << QByteArray("%3cscript%3ealert(%22x%22).pdf")
                            << QByteArray("&lt;script&gt;alert(&quot;x&quot;).pdf");
    QTest::newRow("ampersand and quote") << QByteArray("Q&A%20'24.pdf") << QByteArray("Q&amp;A &#39;24.pdf");
}

void TestServiceDownloads::missingPaperExplainsItself()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, shown);

    const HttpReply reply = m_service->get("/downloads/official-papers/" + name);
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.headers.value("content-type"), QByteArray("text/html; charset=utf-8"));
    // A stored 404 could hide a paper that is deployed later.
    QCOMPARE(reply.headers.value("cache-control"), QByteArray("no-store"));
    QVERIFY2(reply.body.contains("<strong>" + shown + "</strong> has not been deployed to this server."),
        reply.body.constData());
    QVERIFY(reply.body.contains("published by the exam's conducting body"));
    // Covers the whole page, so the template itself cannot carry a script element either.
    QVERIFY(!reply.body.contains("<script"));
}

void TestServiceDownloads::versionFile_data()
{
    // A null array differs from an empty one: QByteArray() means no file, while QByteArray("")
    // would write an empty file.
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    const QByteArray version
        = R"({"buildNumber":20,"version":"1.0.19","windowsUrl":"https://veltrasa.in/download/setup-1.0.19.exe","notes":"kept"})";
    // The body must match byte for byte, so key order and the extra notes field have to survive.
    QTest::newRow("published") << version << 200 << version;
    QTest::newRow("absent") << QByteArray() << 404 << QByteArray(R"({"detail":"No version information is published."})");
    QTest::newRow("not JSON") << QByteArray("build 20") << 503
                              << QByteArray(R"({"detail":"Version information is unavailable right now."})");
    // Valid JSON, but not an object, so it expects the same 503 as text that does not parse.
    QTest::newRow("an array") << QByteArray("[20]") << 503
                              << QByteArray(R"({"detail":"Version information is unavailable right now."})");
}

void TestServiceDownloads::versionFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    // The service has been running since initTestCase, so each row's change to the file must show
    // without a restart.
    const QString path = m_service->settings().versionFile;
    // A failed check returns from the function before the removal at the end, so leftovers of an
    // earlier row are cleared here. The result is ignored because there is often nothing to
    // remove.
    QFile::remove(path);
    if (!content.isNull())
        QVERIFY(writeFile(path, content));
    // Every check carries a new cache value; the file answers each.
    for (const QByteArray cache : { QByteArray("1772704800000"), QByteArray("1772704800001") }) {
        const HttpReply reply = m_service->get("/downloads/version.json?cache=" + cache);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body, body);
        QCOMPARE(reply.headers.value("cache-control"), QByteArray("no-store"));
    }
    QFile::remove(path);
}

// Supplies a main with a QCoreApplication, so no display is needed. The moc include follows
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestServiceDownloads)
#include "tst_service_downloads.moc"
