/*
 * Loads a JSON object file into an in-memory map and rewrites the file from that map after each
 * change. open() reads on a worker thread and moves the state from Closed through Loading to Open
 * or Failed; getters and setters throw in any state but Open. A setter updates the map and then
 * calls changed(), which hands a snapshot to the writer. fromJson() and toJson() translate between
 * file and map, and carry kinds the store has no getter for as raw JSON text.
 */
#include "data/datasources/local/preferences_store.h"

#include "data/log_categories.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// The map is keyed by the names as they stand in the file, so progress.dark_mode is looked up as
// kalvapp.progress.dark_mode. Members without the prefix are loaded as well and survive a rewrite,
// though no getter can reach them.
QString fullKey(const QString& key)
{
    return QLatin1String(PreferencesStore::keyPrefix) + key;
}

QString text(const Json& value)
{
    const auto& utf8 = value.get_ref<const std::string&>();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// An empty array passes the all-strings test and becomes an empty list. Numbers, null, objects and
// mixed arrays fall through to RawJson.
QVariant fromJson(const Json& value)
{
    if (value.is_string())
        return text(value);
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_string(); })) {
        QStringList list;
        list.reserve(static_cast<qsizetype>(value.size()));
        for (const Json& element : value)
            list.append(text(element));
        return list;
    }
    return QVariant::fromValue(PreferencesStore::RawJson { QByteArray::fromStdString(value.dump()) });
}

// The reverse of fromJson(). The default branch parses RawJson text, so setValue() must be given
// only a string, a bool, a string list or a RawJson.
Json toJson(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QStringList: {
        Json array = Json::array();
        for (const QString& element : value.toStringList())
            array.push_back(element.toStdString());
        return array;
    }
    default:
        return Json::parse(value.value<PreferencesStore::RawJson>().text.toStdString());
    }
}

} // namespace

// The writer is built from the member, not from the parameter, which has been moved from by then.
// This relies on m_filePath being declared before m_writer.
PreferencesStore::PreferencesStore(QString filePath)
    : m_filePath(std::move(filePath))
    , m_writer(m_filePath)
{
}

PreferencesStore::~PreferencesStore()
{
    waitForWrites();
}

namespace {

// Weak pointers let a store go away once its last user drops it; the entry left behind is replaced
// at the next request for that file.
QHash<QString, std::weak_ptr<PreferencesStore>>& sharedStores()
{
    static QHash<QString, std::weak_ptr<PreferencesStore>> stores;
    return stores;
}

} // namespace

std::shared_ptr<PreferencesStore> PreferencesStore::forFile(const QString& filePath)
{
    auto& stores = sharedStores();
    // The absolute path makes relative and absolute spellings of one file share a store. Symbolic
    // links are not resolved, so a link counts as a separate file.
    const QString key = QFileInfo(filePath).absoluteFilePath();
    if (auto existing = stores.value(key).lock())
        return existing;
    auto store = std::make_shared<PreferencesStore>(key);
    stores.insert(key, store);
    return store;
}

void PreferencesStore::waitForAllWrites()
{
    // as_const keeps the loop from detaching the shared hash, which would copy it.
    for (const std::weak_ptr<PreferencesStore>& entry : std::as_const(sharedStores())) {
        if (const auto store = entry.lock())
            store->waitForWrites();
    }
}

// Runs on the worker thread and reports failure as text in the result, which open() later turns
// into an exception. A missing file is no error: it gives an empty store.
PreferencesStore::LoadResult PreferencesStore::readFile(const QString& filePath)
{
    QFile file(filePath);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return { {}, QStringLiteral("The preferences file cannot be read: %1").arg(file.errorString()) };
    try {
        return { decode(file.readAll(), filePath), {} };
    } catch (const PreferencesError& error) {
        return { {}, QString::fromUtf8(error.what()) };
    }
}

PreferencesStore::Values PreferencesStore::decode(const QByteArray& bytes, const QString& filePath)
{
    Values values;
    if (bytes.trimmed().isEmpty())
        return values;
    const Json document = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (document.is_discarded())
        throw PreferencesError(QStringLiteral("The preferences file %1 is not valid JSON").arg(filePath));
    if (!document.is_object())
        return values;
    for (auto it = document.begin(); it != document.end(); ++it)
        values.insert(QString::fromStdString(it.key()), fromJson(it.value()));
    return values;
}

QCoro::Task<void> PreferencesStore::open()
{
    if (m_state == State::Closed) {
        // The state changes before the first wait, so a caller arriving meanwhile joins this read
        // instead of starting another.
        m_state = State::Loading;
        const QString path = m_filePath;
        m_loading = QtConcurrent::run([path] { return readFile(path); });
    }
    if (m_state == State::Loading) {
        const QFuture<LoadResult> loading = m_loading;
        LoadResult result = co_await loading;
        // Several callers can wait on the same read. If a later one applied its copy too, it would
        // throw away changes made since the first one resumed.
        if (m_state == State::Loading) { // the first caller to resume applies the read
            m_error = result.error;
            m_state = m_error.isEmpty() ? State::Open : State::Failed;
            m_values = std::move(result.values);
        }
    }
    if (m_state == State::Failed)
        throw PreferencesError(m_error);
}

void PreferencesStore::ensureOpen() const
{
    // Before loading has finished m_error is empty, so the general message is used; after a failed
    // load the reason from the file is repeated.
    if (m_state != State::Open)
        throw PreferencesError(m_error.isEmpty() ? QStringLiteral("The preferences store is not open") : m_error);
}

std::optional<QString> PreferencesStore::getString(const QString& key) const
{
    ensureOpen();
    const auto it = m_values.constFind(fullKey(key));
    if (it == m_values.cend())
        return std::nullopt;
    if (it->typeId() != QMetaType::QString)
        throw PreferencesError(QStringLiteral("The stored value of %1 is not a text").arg(key));
    return it->toString();
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const
{
    ensureOpen();
    const auto it = m_values.constFind(fullKey(key));
    if (it == m_values.cend())
        return std::nullopt;
    if (it->typeId() != QMetaType::Bool)
        throw PreferencesError(QStringLiteral("The stored value of %1 is not true or false").arg(key));
    return it->toBool();
}

std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const
{
    ensureOpen();
    const auto it = m_values.constFind(fullKey(key));
    if (it == m_values.cend())
        return std::nullopt;
    if (it->typeId() != QMetaType::QStringList)
        throw PreferencesError(QStringLiteral("The stored value of %1 is not a list of texts").arg(key));
    return it->toStringList();
}

void PreferencesStore::setString(const QString& key, const QString& value)
{
    ensureOpen();
    m_values.insert(fullKey(key), value);
    changed();
}

void PreferencesStore::setBool(const QString& key, bool value)
{
    ensureOpen();
    m_values.insert(fullKey(key), value);
    changed();
}

void PreferencesStore::setStringList(const QString& key, const QStringList& value)
{
    ensureOpen();
    m_values.insert(fullKey(key), value);
    changed();
}

void PreferencesStore::remove(const QString& key)
{
    ensureOpen();
    m_values.remove(fullKey(key));
    changed();
}

std::optional<QVariant> PreferencesStore::value(const QString& key) const
{
    ensureOpen();
    const auto it = m_values.constFind(fullKey(key));
    return it == m_values.cend() ? std::nullopt : std::optional<QVariant>(*it);
}

void PreferencesStore::setValue(const QString& key, const QVariant& value)
{
    ensureOpen();
    m_values.insert(fullKey(key), value);
    changed();
}

void PreferencesStore::changed()
{
    // The snapshot shares its data with m_values; only the writer thread serialises it.
    m_writer.write([values = m_values] { return serialise(values); });
}

QCoro::Task<void> PreferencesStore::flush()
{
    // The writer reports failure as a text, where empty means success.
    const QString error = co_await m_writer.flush();
    if (!error.isEmpty())
        throw PreferencesError(error);
}

// QMap iterates in key order and ordered_json keeps insertion order, so the file comes out sorted
// by key, whatever order it had when read.
QByteArray PreferencesStore::serialise(const Values& values)
{
    Json document = Json::object();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        document[it.key().toStdString()] = toJson(it.value());
    return QByteArray::fromStdString(document.dump());
}

void PreferencesStore::waitForWrites()
{
    m_writer.waitForWrites();
}
