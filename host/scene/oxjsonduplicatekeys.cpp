// OxJsonDuplicateKeys: a scan of a parsed JSON document for keys given twice in an object.

#include "oxjsonduplicatekeys_p.h"

#include "oxscenefileformat_p.h"

#include <QSet>
#include <QVector>

namespace {

struct Level
{
    bool object = false;
    QSet<QString> keys;
    int index = 0;           // arrays: the next element
    QString pendingKey;      // objects: the key whose value comes next
};

// Decodes the string starting at the quote at i; i ends past the closing quote. The
// document is valid JSON, so only the escapes need care.
QString readString(const QByteArray& json, int& i)
{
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
    ++i;
    while (i < json.size() && json.at(i) != '"')
        i += json.at(i) == '\\' ? 2 : 1;
    ++i;
}

}  // namespace

bool OxJsonDuplicateKeys::find(const QByteArray& json, QString* where, QString* key)
{
    using OxSceneFileFormat::element;
    using OxSceneFileFormat::member;
    QVector<Level> stack;
    // The path of the innermost container, made only for a message: building one for
    // every object and array was a good part of the scan.
    auto topPath = [&stack]() {
        QString path;
        for (int k = 0; k + 1 < stack.size(); ++k) {
            const Level& level = stack.at(k);
            path = level.object ? member(path, level.pendingKey) : element(path, level.index);
        }
        return path;
    };
    bool expectKey = false;
    for (int i = 0; i < json.size();) {
        const char c = json.at(i);
        switch (c) {
        case '{':
        case '[': {
            Level level;
            level.object = c == '{';
            stack.append(level);
            expectKey = level.object;
            ++i;
            break;
        }
        case '}':
        case ']':
            stack.removeLast();
            expectKey = false;
            ++i;
            break;
        case ',':
            if (!stack.isEmpty()) {
                if (stack.last().object)
                    expectKey = true;
                else
                    ++stack.last().index;
            }
            ++i;
            break;
        case '"': {
            if (!expectKey || stack.isEmpty()) {
                skipString(json, i);
                break;
            }
            const QString text = readString(json, i);
            Level& top = stack.last();
            top.pendingKey = text;
            if (top.keys.contains(text)) {
                if (where)
                    *where = member(topPath(), text);
                if (key)
                    *key = text;
                return true;
            }
            top.keys.insert(text);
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
