#pragma once

// Whole files written and read back, for the suites that test what programs write.

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Empty when the file cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A scene of one node whose properties p0 .. p<links> form one chain of Delta Add links, each
// raw value 1, so that p<i> evaluates to i + 1. The links are listed upstream first, or with
// downstreamFirst the other way round.
inline QByteArray linkChainScene(int links, bool downstreamFirst)
{
    // Pieces joined once: appending each would copy the whole file every time under ASan.
    QByteArrayList props, chain;
    for (int i = 0; i <= links; ++i)
        props << R"({"name": "p)" + QByteArray::number(i) + R"(", "value": 1})";
    for (int k = 0; k < links; ++k) {
        const int i = downstreamFirst ? links - 1 - k : k;
        chain << R"({"controller": "N/p)" + QByteArray::number(i) + R"(", "controlled": "N/p)"
                     + QByteArray::number(i + 1) + "\"}";
    }
    return R"({"format": "oxscene", "version": 1, "nodes": [{"id": "N", "properties": [)" + props.join(", ")
           + R"(]}], "links": [)" + chain.join(", ") + "]}";
}
