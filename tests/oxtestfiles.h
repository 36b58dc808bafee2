#pragma once

// Whole files written and read back, for the suites that test what programs write.

#include <QByteArray>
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
    QByteArray props, chain;
    for (int i = 0; i <= links; ++i)
        props += (i ? ", " : "") + QByteArray(R"({"name": "p)") + QByteArray::number(i) + R"(", "value": 1})";
    for (int k = 0; k < links; ++k) {
        const QByteArray i = QByteArray::number(downstreamFirst ? links - 1 - k : k);
        const QByteArray next = QByteArray::number(i.toInt() + 1);
        chain += (k ? ", " : "") + QByteArray(R"({"controller": "N/p)") + i + R"(", "controlled": "N/p)" + next + "\"}";
    }
    return R"({"format": "oxscene", "version": 1, "nodes": [{"id": "N", "properties": [)" + props
           + R"(]}], "links": [)" + chain + "]}";
}
