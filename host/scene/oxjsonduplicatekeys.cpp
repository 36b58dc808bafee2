// OxJsonDuplicateKeys: a scan of a parsed JSON document for keys given twice in an object.

#include "oxjsonduplicatekeys_p.h"

#include "oxscenefileformat_p.h"

#include <QSet>
#include <QVector>

namespace {

// Keys of an object are compared in a list while it is short; a long one gets a set.
const int kKeysInAList = 32;

struct Level
{
    bool object = false;
    int index = 0;           // arrays: the next element
    int firstKey = 0;        // objects: where its keys start in the scan's key list
    QString pendingKey;      // objects: the key whose value comes next
    QSet<QString> manyKeys;  // objects with more keys than kKeysInAList
};

// Decodes the string starting at the quote at i; i ends past the closing quote. The
// document is valid JSON, so only the escapes need care.
QString readString(const QByteArray& json, int& i)
{
    const char* data = json.constData();
    const int start = i + 1;
    int end = start;
    while (end < json.size() && data[end] != '"' && data[end] != '\\')
        ++end;
    if (end < json.size() && data[end] == '"') {
        i = end + 1;
        return QString::fromUtf8(data + start, end - start);
    }
    QByteArray raw;
    QString out;
    ++i;
    auto flush = [&]() {
        out += QString::fromUtf8(raw);
        raw.clear();
    };
    while (i < json.size() && json.at(i) != '"') {
        const char c = json.at(i);
        if (c != '\\') {
            raw += c;
            ++i;
            continue;
        }
        flush();
        const char e = i + 1 < json.size() ? json.at(i + 1) : '\\';
        i += 2;
        switch (e) {
        case 'b': out += QChar(0x08); break;
        case 'f': out += QChar(0x0c); break;
        case 'n': out += QChar(0x0a); break;
        case 'r': out += QChar(0x0d); break;
        case 't': out += QChar(0x09); break;
        case 'u':
            out += QChar(ushort(json.mid(i, 4).toUShort(nullptr, 16)));
            i += 4;
            break;
        default: out += QLatin1Char(e); break;
        }
    }
    flush();
    ++i;
    return out;
}

// Moves i past the string starting at the quote at i, escapes and all, decoding nothing.
void skipString(const QByteArray& json, int& i)
{
    const char* data = json.constData();
    const int size = json.size();
    ++i;
    while (i < size && data[i] != '"')
        i += data[i] == '\\' ? 2 : 1;
    ++i;
}

// Adds key to the keys of the innermost object; false when it has it already.
bool addKey(Level& top, QVector<QString>& keys, const QString& key)
{
    if (!top.manyKeys.isEmpty()) {
        if (top.manyKeys.contains(key))
            return false;
        top.manyKeys.insert(key);
        return true;
    }
    for (int k = top.firstKey; k < keys.size(); ++k) {
        if (keys.at(k) == key)
            return false;
    }
    keys.append(key);
    if (keys.size() - top.firstKey > kKeysInAList) {
        for (int k = top.firstKey; k < keys.size(); ++k)
            top.manyKeys.insert(keys.at(k));
    }
    return true;
}

}  // namespace

bool OxJsonDuplicateKeys::find(const QByteArray& json, QString* where, QString* key)
{
    using OxSceneFileFormat::element;
    using OxSceneFileFormat::member;
    // Levels are kept for reuse as the scan goes in and out; depth of them are open.
    QVector<Level> stack;
    int depth = 0;
    QVector<QString> keys;
    // The path of the innermost container, made only for a message: building one for
    // every object and array was a good part of the scan.
    auto topPath = [&stack, &depth]() {
        QString path;
        for (int k = 0; k + 1 < depth; ++k) {
            const Level& level = stack.at(k);
            path = level.object ? member(path, level.pendingKey) : element(path, level.index);
        }
        return path;
    };
    const char* data = json.constData();
    const int size = json.size();
    bool expectKey = false;
    for (int i = 0; i < size;) {
        const char c = data[i];
        switch (c) {
        case '{':
        case '[': {
            if (depth == stack.size())
                stack.append(Level());
            Level& level = stack[depth++];
            level.object = c == '{';
            level.index = 0;
            level.firstKey = keys.size();
            level.manyKeys.clear();
            expectKey = level.object;
            ++i;
            break;
        }
        case '}':
        case ']':
            if (depth > 0) {
                --depth;
                keys.resize(stack.at(depth).firstKey);
            }
            expectKey = false;
            ++i;
            break;
        case ',':
            if (depth > 0) {
                if (stack.at(depth - 1).object)
                    expectKey = true;
                else
                    ++stack[depth - 1].index;
            }
            ++i;
            break;
        case '"': {
            if (!expectKey || depth == 0) {
                skipString(json, i);
                break;
            }
            const QString text = readString(json, i);
            Level& top = stack[depth - 1];
            top.pendingKey = text;
            if (!addKey(top, keys, text)) {
                if (where)
                    *where = member(topPath(), text);
                if (key)
                    *key = text;
                return true;
            }
            expectKey = false;
            break;
        }
        default:
            ++i;
            break;
        }
    }
    return false;
}
