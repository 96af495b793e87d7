/*
 * Times one search update of the formula bank model per benchmark iteration, over a generated bank
 * of content. The first use writes the JSON files into a folder that lives until the program ends,
 * and later runs read the same files. Each benchmark run builds its own store, progress and model
 * and loads them before the timed loop. Both benchmarks share one typing routine and differ in the
 * state the sections are in when timing begins.
 */
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "features/formulas/formula_bank_model.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>

namespace {

constexpr int formulaCount = 5000;
constexpr int chaptersPerSubject = 27;
constexpr std::array subjects { "physics", "chemistry", "maths" };
constexpr std::array words { "Velocity", "Acceleration", "Momentum", "Energy", "Equation", "Potential", "Kinetic",
    "Entropy", "Enthalpy", "Matrix", "Integral", "Derivative", "Probability", "Vector", "Circle", "Parabola",
    "Ellipse", "Pressure", "Equilibrium", "Torque", "Wave", "Field", "Charge", "Current", "Series" };

void writeJson(const QString& path, const QJsonArray& rows)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// Both JSON files take their chapter names from here, so a formula's chapterName equals the name
// in the chapter list. The words repeat after 25, and the number keeps names apart: 0 gives
// "Chapter Velocity 0", 25 gives "Chapter Velocity 25".
QString chapterName(int chapter)
{
    return QStringLiteral("Chapter %1 %2").arg(words[size_t(chapter) % words.size()]).arg(chapter);
}

// 5,000 formulas spread over the chapters of three subjects, with titles and expressions made of
// the words a learner searches for; the chapter list names a few chapters that have none.
QString formulaBankRoot()
{
    static QTemporaryDir dir;
    // Initialising a static runs the lambda on the first call and skips it afterwards, so the
    // files are written once per process.
    static const bool written = [] {
        const QString data = dir.path() + QStringLiteral("/assets/data");
        QDir().mkpath(data);
        QJsonArray chapters;
        for (const char* subject : subjects) {
            // Chapters 27 to 29 are the ones without formulas, since the formulas below wrap at
            // 27.
            for (int chapter = 0; chapter < chaptersPerSubject + 3; ++chapter)
                chapters.append(QJsonObject { { "id", QStringLiteral("%1-ch%2").arg(subject).arg(chapter) },
                    { "subjectId", subject }, { "name", chapterName(chapter) } });
        }
        QJsonArray formulas;
        for (int i = 0; i < formulaCount; ++i) {
            // Dividing by the subject count first gives each chapter formulas in all three
            // subjects: 0, 1 and 2 fall in chapter 0 of each, 3 starts chapter 1, and 81 is back
            // at chapter 0. With a plain i % 27 a chapter would meet a single subject, as 27 is a
            // multiple of 3.
            const int chapter = (i / int(subjects.size())) % chaptersPerSubject;
            // The multipliers 7 and 11 share no factor with the 25 words, so each word comes up
            // equally often in both places of the title. Formula 1 is "Entropy of Circle 1".
            formulas.append(QJsonObject {
                { "id", QStringLiteral("f%1").arg(i) },
                { "subjectId", subjects[size_t(i) % subjects.size()] },
                { "chapterName", chapterName(chapter) },
                { "title",
                    QStringLiteral("%1 of %2 %3")
                        .arg(words[size_t(i * 7) % words.size()], words[size_t(i * 11 + 3) % words.size()])
                        .arg(i) },
                { "expression", QStringLiteral("x%1 = %2·t² + %3").arg(i % 97).arg(i % 13).arg(i % 7) },
                { "description", QStringLiteral("Used with %1 problems").arg(words[size_t(i) % words.size()]) },
            });
        }
        writeJson(data + QStringLiteral("/chapters.json"), chapters);
        writeJson(data + QStringLiteral("/formulas.json"), formulas);
        return true;
    }();
    Q_UNUSED(written);
    return dir.path();
}

// The page's model over the large bank with an empty progress store.
struct LoadedFormulaBank {
    // Members are built in this order and each takes those above it, so moving one up would hand
    // it something not yet constructed. Destruction runs backwards, the model first.
    QTemporaryDir dir;
    LocalJeeRepository content { formulaBankRoot() };
    std::shared_ptr<PreferencesStore> store
        = std::make_shared<PreferencesStore>(dir.path() + QStringLiteral("/shared_preferences.json"));
    LocalUserProgressRepository progressRepository { store };
    UserProgressProvider progress { progressRepository };
    FormulaBankModel bank { content, progress };

    LoadedFormulaBank()
    {
        // The store is opened before the progress that is read through it, and waiting for each
        // task keeps loading out of the timed loop.
        QCoro::waitFor(store->open());
        QCoro::waitFor(progress.load());
        QCoro::waitFor(bank.load());
    }
};

// "equilibrium" typed a letter at a time and then taken back the same way: one model update per
// keystroke. With `sectionsOpen` the sections were made while searching, so they stand open and a
// keystroke adds and takes away formula rows as well as sections.
void typeQuery(benchmark::State& state, bool sectionsOpen)
{
    LoadedFormulaBank loaded;
    FormulaBankModel& bank = loaded.bank;
    const QString word = QStringLiteral("equilibrium");
    QStringList keystrokes;
    for (int length = 1; length <= word.size(); ++length)
        keystrokes.append(word.left(length));
    // The list is walked as a ring, so its end must lead back to "e". Closed sections go down to
    // the empty query, 22 steps in all; open ones stop at "eq", 20 steps, so the query is never
    // cleared and "e" is not set twice running.
    for (int length = word.size() - 1; length >= (sectionsOpen ? 2 : 0); --length)
        keystrokes.append(word.left(length));
    // The query is set before the subjects are switched, so that the sections are made during a
    // search. Going through chemistry makes the last call a real change, whatever was selected
    // before.
    if (sectionsOpen) {
        bank.setQuery(keystrokes.first());
        bank.setSelectedSubjectId(QStringLiteral("chemistry"));
        bank.setSelectedSubjectId(QStringLiteral("physics"));
    }
    // With open sections "e" is already set, so the first timed step is "eq".
    qsizetype next = sectionsOpen ? 1 : 0;
    qint64 rows = 0;
    for (auto _ : state) {
        bank.setQuery(keystrokes[next]);
        next = (next + 1) % keystrokes.size();
        rows += bank.sections()->rowCount();
    }
    // The sum is divided by the number of iterations, which gives the average section row count
    // after a keystroke.
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void formulaSearchKeystroke(benchmark::State& state)
{
    typeQuery(state, false);
}
BENCHMARK(formulaSearchKeystroke)->Unit(benchmark::kMicrosecond)->UseRealTime();

void formulaSearchKeystrokeWithOpenSections(benchmark::State& state)
{
    typeQuery(state, true);
}
BENCHMARK(formulaSearchKeystrokeWithOpenSections)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
