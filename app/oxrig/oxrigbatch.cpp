// OxRigBatch: the files of a command line, one after another or in child processes.

#include "oxrigbatch.h"

#include "oxrigjob.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

// A child's exit code as a job's status; a child that died or could not start is a
// failure to read the file, never success.
OxRigJob fromChild(QProcess& child, const QString& file)
{
    OxRigJob job;
    job.out = QString::fromUtf8(child.readAllStandardOutput());
    job.err = QString::fromUtf8(child.readAllStandardError());
    const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    if (code == OxRigJob::Clean || code == OxRigJob::Findings || code == OxRigJob::FileError) {
        job.status = OxRigJob::Status(code);
    } else {
        job.status = OxRigJob::FileError;
        job.err += QCoreApplication::translate("OxRigBatch", "%1: the worker failed: %2")
                       .arg(file, child.error() == QProcess::UnknownError ? QString::number(code) : child.errorString())
                   + QLatin1Char('\n');
    }
    return job;
}

class Children
{
public:
    explicit Children(const OxRigOptions& options) : m_options(options), m_done(options.files.size()) {}

    // Calls print(i, job) for each file in order, as soon as it and all before it are done.
    template <class Print>
    void run(Print print)
    {
        QEventLoop loop;
        for (int i = 0; i < m_options.jobs && i < m_options.files.size(); ++i)
            start(loop);
        while (m_printed < m_options.files.size()) {
            if (m_done[m_printed]) {
                print(m_printed, m_jobs.at(m_printed));
                m_jobs[m_printed] = OxRigJob();  // a long run holds only what is not printed yet
                ++m_printed;
                continue;
            }
            loop.exec();
        }
    }

private:
    void start(QEventLoop& loop)
    {
        const int index = m_started++;
        m_running.push_back(std::make_unique<QProcess>());
        QProcess* child = m_running.back().get();
        m_jobs.append(OxRigJob());
        QObject::connect(child, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                         [this, index, child, &loop]() { finish(index, *child, loop); });
        QObject::connect(child, &QProcess::errorOccurred, &loop, [this, index, child, &loop](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                finish(index, *child, loop);
        });
        child->setProcessChannelMode(QProcess::SeparateChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     m_options.perFileArguments + QStringList{QStringLiteral("--"), m_options.files.at(index)});
    }

    void finish(int index, QProcess& child, QEventLoop& loop)
    {
        if (m_done[index])
            return;
        m_jobs[index] = fromChild(child, m_options.files.at(index));
        m_done[index] = true;
        if (m_started < m_options.files.size())
            start(loop);
        loop.quit();
    }

    const OxRigOptions& m_options;
    std::vector<bool> m_done;
    QList<OxRigJob> m_jobs;
    std::vector<std::unique_ptr<QProcess>> m_running;  // owned; each kept until the batch ends
    int m_started = 0;
    int m_printed = 0;
};

}  // namespace

int OxRigBatch::run(const OxRigOptions& options, QTextStream& out, QTextStream& err)
{
    int status = OxRigJob::Clean;
    auto print = [&](int, const OxRigJob& job) {
        out << job.out;
        out.flush();
        err << job.err;
        err.flush();
        status = qMax(status, int(job.status));
    };
    const QStringList files = options.files.isEmpty() ? QStringList(OxRigJob::sampleScene()) : options.files;
    if (options.jobs <= 1 || files.size() <= 1) {
        for (int i = 0; i < files.size(); ++i)
            print(i, OxRigJob::run(options, files.at(i)));
        return status;
    }
    Children(options).run(print);
    return status;
}
