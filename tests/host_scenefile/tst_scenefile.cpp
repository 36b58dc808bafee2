// Scene files: every field read and written, every kind of fault refused with one message
// naming the file and the place, the scene untouched by a failed load, atomic saves, the
// bundled sample and the summary command, saves in the format's field order and layout.

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxtestfiles.h"
#include "oxvalueexplainer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <limits>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The scene that loadBase() loads and that the rows of invalidFileIsRefused_data() patch. Those
// rows address it by index (nodes 0 to 3 are Fig, hip, lThigh and Prop, links 0 and 1) and expect
// its limits and names in messages, so reordering or extending it means going through them: an
// appended node is nodes[4], an appended link links[2]. It must stay a valid file, since
// loadBase() fails otherwise.
const char* const kBaseScene = R"({
  "format": "oxscene", "version": 1, "playRange": [0, 30],
  "nodes": [
    {"id": "Fig", "kind": "figure", "label": "Figure",
     "properties": [
       {"name": "CTRLBend", "label": "Bend", "value": 0.5, "min": -1, "max": 1, "clamped": true},
       {"name": "Notes", "type": "string", "value": "rigged"},
       {"name": "Style", "type": "enum", "items": ["Smooth", "Wire"]}],
     "privateProperties": [{"name": "Scale", "rig": true, "value": 1}]},
    {"id": "hip", "kind": "bone", "figure": "Fig",
     "properties": [{"name": "xrot"}, {"name": "yrot"}]},
    {"id": "lThigh", "kind": "bone", "figure": "Fig", "parent": "hip",
     "properties": [{"name": "xrot"}]},
    {"id": "Prop", "kind": "node", "parent": "hip",
     "properties": [{"name": "Twist", "aliasOf": "hip/yrot"}]}
  ],
  "links": [
    {"controller": "Fig/CTRLBend", "controlled": "hip/xrot", "type": 0, "scalar": 90},
    {"controller": "hip/xrot", "controlled": "lThigh/xrot", "type": 6, "keys": [[0, 0], [90, 45]]}
  ],
  "selection": ["Fig"]
})";

// A file of n nodes, each the parent of the next.
QByteArray deepChain(int n)
{
    // The first node has no parent field; from then on node i names n(i-1), so deepChain(3) gives
    // n0, n1 under n0 and n2 under n1. Parents come before their children in the file.
    QByteArray nodes;
    for (int i = 0; i < n; ++i)
        nodes += (i ? ", " : "") + QStringLiteral(R"({"id": "n%1"%2})")
                                       .arg(i)
                                       .arg(i ? QStringLiteral(R"(, "parent": "n%1")").arg(i - 1) : QString())
                                       .toUtf8();
    return R"({"format": "oxscene", "version": 1, "nodes": [)" + nodes + "]}";
}

// A file of n nodes in one parent cycle.
QByteArray cycleOf(int n)
{
    // The modulo sends the last node back to the first: with n = 30, n29 has n0 as its parent.
    // Each node's parent exists, so the cycle is the fault left to find.
    QByteArray nodes;
    for (int i = 0; i < n; ++i)
        nodes += (i ? ", " : "") + QStringLiteral(R"({"id": "n%1", "parent": "n%2"})").arg(i).arg((i + 1) % n).toUtf8();
    return R"({"format": "oxscene", "version": 1, "nodes": [)" + nodes + "]}";
}

QString sampleScenePath()
{
    return QStringLiteral(OX_SOURCE_DIR "/scenes/sample.oxscene");
}

// Every digit that tells doubles apart: a saved value must read back as the very same.
QString num(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// "node/property", the form findProperty() takes and scene files use for references. A null
// property gives "-", and one that sits on no node gives "?" for the node, so a dump never has to
// dereference either.
QString refOf(const OxProperty* prop)
{
    if (!prop)
        return QStringLiteral("-");
    const OxNode* node = OxPropertyHelper::getNode(prop);
    return (node ? node->getName() : QStringLiteral("?")) + QLatin1Char('/') + prop->getName();
}

QString nameOf(const OxNode* node)
{
    return node ? node->getName() : QStringLiteral("-");
}

// The attributes dumpScene() writes for a property, in this order. A name added here needs a
// branch in propertyAttribute(): without one a numeric property reads "?" on both sides of a
// comparison, and the round-trip tests would see no difference.
const QStringList kPropertyAttributes = {
    "type", "label", "path", "private", "rig", "morph", "hidden", "displayNode", "aliasOf",
    "aliases", "linkedTo", "raw", "stored", "value", "default", "min", "max", "clamped", "sensitivity",
    "items", "color", "hueSaturationAlpha", "node", "string", "keys"};

// One attribute of a property as text, read through the host's own interface.
QString propertyAttribute(const OxProperty* prop, const QString& name)
{
    // Null for a property that is not numeric. The branches down to "string" serve properties of
    // every type and must not use it.
    const auto* numeric = qobject_cast<const OxNumericProperty*>(prop);
    if (name == "type")
        return OxSceneFile::propertyTypeName(prop);
    if (name == "label")
        return prop->getLabel();
    if (name == "path")
        return prop->getPath();
    if (name == "private")
        return QString::number(prop->isPrivateProperty());
    if (name == "rig")
        return QString::number(prop->isRigProperty());
    if (name == "morph")
        return QString::number(prop->isMorph());
    if (name == "hidden")
        return QString::number(prop->isHidden());
    if (name == "displayNode")
        return nameOf(prop->getDisplayNodeOverride());
    if (name == "aliasOf")
        return prop->isAlias() ? refOf(prop->getAliasTarget()) : QStringLiteral("-");
    if (name == "aliases") {
        QStringList aliases;
        for (OxPropertyIterator it = prop->aliasesIterator(); it.hasNext();)
            aliases << refOf(it.next());
        return aliases.join(' ');
    }
    if (name == "string") {
        const auto* text = qobject_cast<const OxStringProperty*>(prop);
        return text ? text->getValue() : QStringLiteral("-");
    }
    // The gate for the rest of the function: a non-numeric property answers "-" here, so the
    // branches below can use numeric unchecked. An attribute that reads numeric has to stay below
    // this line.
    if (!numeric)
        return QStringLiteral("-");
    if (name == "linkedTo")
        return refOf(numeric->getLinkedProperty());
    if (name == "raw")
        return num(numeric->getDoubleRawValue());
    if (name == "stored")
        return num(numeric->getStoredRawValue());
    if (name == "value")
        return num(numeric->getValue());
    if (name == "default")
        return num(numeric->getDoubleDefaultValue());
    if (name == "min")
        return num(numeric->getDoubleMin());
    if (name == "max")
        return num(numeric->getDoubleMax());
    if (name == "clamped")
        return QString::number(numeric->isClamped());
    if (name == "sensitivity")
        return num(numeric->getDoubleSensitivity());
    if (name == "items") {
        const auto* enumeration = qobject_cast<const OxEnumProperty*>(prop);
        return enumeration ? enumeration->getItems().join('|') : QStringLiteral("-");
    }
    if (name == "color") {
        const auto* color = qobject_cast<const OxColorProperty*>(prop);
        return color ? color->getColorValue().name(QColor::HexArgb) : QStringLiteral("-");
    }
    if (name == "hueSaturationAlpha") {
        // As the host holds them: sixteen bits each, finer than a name's eight.
        const auto* color = qobject_cast<const OxColorProperty*>(prop);
        if (!color)
            return QStringLiteral("-");
        // Compared besides the colour name because two colours that differ by less than one step
        // of eight bits have the same name. For a grey Qt reports a hue of -1, which still
        // compares as text.
        const QColor held = color->getColorValue();
        return num(held.hsvHueF()) + ' ' + num(held.hsvSaturationF()) + ' ' + num(held.alphaF());
    }
    if (name == "node") {
        const auto* node = qobject_cast<const OxNumericNodeProperty*>(prop);
        return node ? nameOf(node->getNodeValue()) : QStringLiteral("-");
    }
    if (name == "keys") {
        // Written as "frame:value" separated by spaces, for example "5:0 20:1.5 45:-1"; the rows
        // of readsEveryField_data() spell their expectations the same way.
        QStringList keys;
        for (int i = 0; i < numeric->getNumAnimKeys(); ++i)
            keys << QString::number(numeric->getAnimKeyFrame(i)) + ':' + num(numeric->getAnimKeyValue(i));
        return keys.join(' ');
    }
    return QStringLiteral("?");
}

// One line for a link, with its two ends, type, scalar, interpolation, flag and keys. A key reads
// key:value/T/C/B, so 0.5:10/0.5/-0.25/0.1 is the key 0.5 with the value 10 and its three
// parameters. The key list comes last and is empty for a link without keys, so the line then ends
// in "keys=".
QString linkText(const OxERCLink* link)
{
    QStringList keys;
    for (int i = 0; i < link->getNumKeyValues(); ++i)
        keys << QStringLiteral("%1:%2/%3/%4/%5")
                    .arg(num(link->getKey(i)), num(link->getKeyValue(i)), num(link->getKeyParamT(i)),
                         num(link->getKeyParamC(i)), num(link->getKeyParamB(i)));
    return QStringLiteral("link %1 -> %2 type=%3 scalar=%4 interpolation=%5 saveWithOutput=%6 keys=%7")
        .arg(refOf(link->getProperty()), refOf(link->getOwner()))
        .arg(int(link->getType()))
        .arg(num(link->getScalar()))
        .arg(int(link->getKeyInterpolation()))
        .arg(link->getSaveWithOutput())
        .arg(keys.join(' '));
}

// Everything a scene file can hold, in scene order, as the host reports it; independent of
// the writer so that a field the writer forgets shows up as a difference.
QStringList dumpScene(const OxScene* scene)
{
    QStringList out;
    out << QStringLiteral("playRange %1 %2 frame %3")
               .arg(scene->getPlayRangeStart())
               .arg(scene->getPlayRangeEnd())
               .arg(scene->getFrame());
    // The selection is listed in the host's order and the primary node is named apart, so that a
    // load which restores the right nodes but the wrong primary one still shows.
    QStringList selection;
    for (OxNodeIterator it = scene->selectedNodeListIterator(); it.hasNext();)
        selection << nameOf(it.next());
    out << "selection " + selection.join(' ') + " primary " + nameOf(scene->getPrimarySelection());
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();) {
        const OxNode* node = it.next();
        // The children are listed as well as the parent, since parents alone would not show
        // siblings that came back in another order.
        QList<OxNode*> children;
        node->getNodeChildren(children, false);
        QStringList childNames;
        for (const OxNode* child : children)
            childNames << nameOf(child);
        out << QStringLiteral("node %1 kind=%2 label=%3 parent=%4 figure=%5 children=%6")
                   .arg(node->getName(), OxSceneFile::nodeKindName(node), node->getLabel(),
                        nameOf(node->getNodeParent()), nameOf(node->getSkeleton()), childNames.join(' '));
        // First the public list, then the private one. The "private" attribute on each line tells
        // them apart, so a property that moves from one list to the other changes the dump.
        for (int list = 0; list < 2; ++list) {
            OxPropertyIterator pit = list == 0 ? node->propertyListIterator() : node->privatePropertyListIterator();
            while (pit.hasNext()) {
                const OxProperty* prop = pit.next();
                QString line = "  property " + refOf(prop);
                for (const QString& attribute : kPropertyAttributes)
                    line += ' ' + attribute + '=' + propertyAttribute(prop, attribute);
                out << line;
                // Links are written under the property they drive, in the order of its controller
                // list, because that order is part of what a file must bring back.
                if (const auto* numeric = qobject_cast<const OxNumericProperty*>(prop)) {
                    for (OxControllerIterator cit = numeric->controllerListIterator(); cit.hasNext();) {
                        // A controller that is no OxERCLink has a fixed text in place of its
                        // details, so its presence still counts in a comparison.
                        const auto* link = qobject_cast<const OxERCLink*>(cit.next());
                        out << "    " + (link ? linkText(link) : QStringLiteral("controller of another kind"));
                    }
                }
            }
        }
    }
    return out;
}

QString dumpText(const OxScene* scene)
{
    return dumpScene(scene).join('\n');
}

// "nodes[1].properties[0].value" -> nodes, [1], properties, [0], value. "[+]" appends.
QStringList pathSteps(const QString& path)
{
    // A step is either a run without dots and brackets or a whole bracket group. The dots between
    // steps match neither and are passed over, so a key that itself holds a dot cannot be
    // addressed.
    QStringList steps;
    QRegularExpressionMatchIterator it = QRegularExpression(R"(([^.\[\]]+)|(\[[^\]]*\]))").globalMatch(path);
    while (it.hasNext())
        steps << it.next().captured(0);
    return steps;
}

// The document with the value at path replaced, or removed when remove is set.
QJsonValue patched(const QJsonValue& at, QStringList steps, const QJsonValue& value, bool remove)
{
    // JSON values are copies, so each level takes out its member, changes it through the recursive
    // call and puts it back, and the caller gets a new document while the original stays as it
    // was. The recursion ends when no steps are left, where the new value takes the place of the
    // old.
    if (steps.isEmpty())
        return value;
    const QString step = steps.takeFirst();
    if (step.startsWith('[')) {
        QJsonArray array = at.toArray();
        // Cuts the brackets off, so "[12]" gives "12" and "[+]" gives "+".
        const QString index = step.mid(1, step.size() - 2);
        if (index == "+") {
            array.append(patched(QJsonValue(), steps, value, remove));
        } else if (steps.isEmpty() && remove) {
            // Removal happens at the last step only, in the container that holds the element; the
            // levels above just pass the flag down.
            array.removeAt(index.toInt());
        } else {
            array[index.toInt()] = patched(array.at(index.toInt()), steps, value, remove);
        }
        return array;
    }
    // A key that is not there yet is created by the assignment below, which is how the rows with
    // unknown fields such as "nodez" get theirs in.
    QJsonObject object = at.toObject();
    if (steps.isEmpty() && remove)
        object.remove(step);
    else
        object[step] = patched(object.value(step), steps, value, remove);
    return object;
}

OxProperty* findProperty(const OxScene* scene, const QString& ref)
{
    // The node id ends at the first slash, and everything after it is the property name, so a name
    // may hold slashes of its own. Node ids may not: save() refuses them.
    const OxNode* node = scene->findNode(ref.section('/', 0, 0));
    if (!node)
        return nullptr;
    const QString name = ref.section('/', 1);
    // The public list is searched first, so if both lists hold the name, the public property is
    // the one returned. A missing node or property gives null, which the callers check.
    for (int list = 0; list < 2; ++list) {
        OxPropertyIterator it = list == 0 ? node->propertyListIterator() : node->privatePropertyListIterator();
        while (it.hasNext()) {
            OxProperty* prop = it.next();
            if (prop->getName() == name)
                return prop;
        }
    }
    return nullptr;
}

// Lowers the largest file this process may write for as long as it lives, so that a save
// meets a real write error even when the test runs with every permission.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored,
        // it lets write() fail with EFBIG instead, the "File too large" the test waits for. This
        // has to be in place before the limit drops.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_ok = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        rlimit lowered = m_old;
        // The soft limit alone is lowered. The hard one stays, because an ordinary process could
        // not raise that again and the destructor would be unable to restore anything.
        lowered.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler does; the other way round, a large write
        // in between could end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // False when either system call failed. A test has to check it, as otherwise the save would
    // run without the limit and succeed.
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

// Runs work in a child process of its own user and mount namespace, where a folder can hold
// a tmpfs of its own, seen by nobody else: a disk that is full without being privileged.
// The child's answer comes back as text; the exit code 3 means the system refused the
// namespace (and so the test cannot run here).
struct ChildRun
{
    // Stays -1 when the pipe or the fork failed or the child was ended by a signal. Otherwise it
    // is the child's exit code: 0 for an answer sent whole, 3 as described above, 4 when the
    // answer could not be written in full.
    int code = -1;
    QByteArray answer;
};

bool writeProcFile(const char* path, const QByteArray& text)
{
    // Opened without O_CREAT, since these files exist in /proc already. The text goes out in one
    // write() because the kernel takes a user or group map in a single call; a shorter count than
    // asked for is a failure.
    const int fd = open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text.constData(), size_t(text.size())) == text.size();
    close(fd);
    return ok;
}

ChildRun runWithSmallDisk(const QString& folder, const std::function<QByteArray()>& work)
{
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    // Both ids are read before the fork. Once the child is in a new user namespace without a map,
    // geteuid() gives the overflow id there and not the one the map needs.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const QByteArray mountPoint = QFile::encodeName(folder);
        // The order matters, and && stops at the first refusal. The new user namespace gives the
        // right to mount; setgroups must be denied before an unprivileged process may write
        // gid_map; the maps make the caller id 0 inside. The mount tree then turns private so that
        // the tmpfs does not spread to the parent's namespace, and last comes the 16 KiB tmpfs
        // over the folder.
        const bool ready = unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0
                           && writeProcFile("/proc/self/setgroups", "deny")
                           && writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
                           && writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")
                           && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                           && mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=16k") == 0;
        // _exit() and not exit(): the child is a copy of the test process, and exit() would run
        // its exit handlers and write out buffered output a second time.
        if (!ready)
            _exit(3);
        // The fork copied the parent's memory, so work() sees the scene as it was loaded, and
        // whatever it changes stays in the child. Only the bytes sent through the pipe and the
        // exit code get back.
        const QByteArray answer = work();
        const bool sent = write(fds[1], answer.constData(), size_t(answer.size())) == answer.size();
        _exit(sent ? 0 : 4);
    }
    // The parent has to close its own copy of the writing end, or read() below would never see the
    // end of the data, even after the child has gone.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return run;
    }
    char buffer[4096];
    // Reads until the child closes its end, and only then waits for it. Waiting first could hang
    // on an answer larger than the pipe's buffer, with the child blocked in write().
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        run.answer.append(buffer, int(n));
    close(fds[0]);
    int status = 0;
    // A child ended by a signal has no exit code, so code keeps its -1 and the caller's comparison
    // with 0 fails.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    return run;
}

}  // namespace

class TestSceneFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each data row, so every row starts with an
    // empty scene and an empty folder, and nothing one row loads or writes reaches the next.
    void init();
    void cleanup();

    void readsEveryField_data();
    void readsEveryField();
    void loadReplacesTheSceneBetweenTheLoadSignals();
    void invalidFileIsRefused_data();
    void invalidFileIsRefused();
    void unreadableFileIsRefused_data();
    void unreadableFileIsRefused();
    void fileAboveTheOldLimitLoads();
    void roundTrip_data();
    void roundTrip();
    void savesWhatTheHostBuilds_data();
    void savesWhatTheHostBuilds();
    void singlePrecisionValuesRoundTrip_data();
    void stringsRoundTripExactly_data();
    void stringsRoundTripExactly();
    void singlePrecisionValuesRoundTrip();
    void failedSaveKeepsTheExistingFile_data();
    void failedSaveKeepsTheExistingFile();
    void saveOnAFullDiskKeepsTheExistingFile();
    void saveOverWhatIsNoRegularFileIsRefused_data();
    void saveOverWhatIsNoRegularFileIsRefused();
    void sampleShowsEveryKindOfRow();
    void unchangedSaveKeepsTheFile_data();
    void unchangedSaveKeepsTheFile();
    void fieldsInTheFormatsOrder_data();
    void fieldsInTheFormatsOrder();
    void longLinkChainLoadsEvaluatesAndSaves_data();
    void longLinkChainLoadsEvaluatesAndSaves();

private:
    QString tempPath(const QString& name) const { return m_dir->filePath(name); }
    // Writes kBaseScene into the row's folder and loads it into m_scene. A failure is reported as
    // a warning and a false result rather than by QVERIFY, which would return from this function
    // alone and let the test go on. The file base.oxscene stays in the folder afterwards.
    bool loadBase()
    {
        const QString path = tempPath("base.oxscene");
        QString error;
        const bool ok = writeFile(path, kBaseScene) && OxSceneFile::load(path, m_scene.data(), &error);
        if (!ok)
            qWarning() << error;
        return ok;
    }

    QScopedPointer<OxScene> m_scene;
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestSceneFile::init()
{
    m_scene.reset(new OxScene);
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestSceneFile::cleanup()
{
    m_scene.reset();
    m_dir.reset();
}

void TestSceneFile::readsEveryField_data()
{
    QTest::addColumn<QString>("ref");        // node id, "node/property", or "scene"
    // For the scene "playRange" or "selection"; for a node "label", "kind", "figure" or "parent";
    // for a property a name from kPropertyAttributes, or "link n" for the controller at index n.
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    QTest::newRow("play range") << "scene" << "playRange" << "5 45";
    QTest::newRow("selection, first is primary") << "scene" << "selection" << "Prop Fig primary Prop";
    QTest::newRow("node label") << "Fig" << "label" << "Test Figure";
    QTest::newRow("node label defaults to id") << "hip" << "label" << "hip";
    QTest::newRow("kind figure") << "Fig" << "kind" << "figure";
    QTest::newRow("kind legacy figure") << "Old" << "kind" << "legacyFigure";
    QTest::newRow("kind bone") << "oldHip" << "kind" << "bone";
    QTest::newRow("kind node") << "Prop" << "kind" << "node";
    QTest::newRow("bone's figure") << "oldHip" << "figure" << "Old";
    QTest::newRow("bone hangs from its figure") << "hip" << "parent" << "Fig";
    QTest::newRow("parent given") << "lThigh" << "parent" << "hip";
    QTest::newRow("parent null") << "Loose" << "parent" << "-";
    QTest::newRow("prop parented to a bone") << "Prop" << "parent" << "lThigh";

    QTest::newRow("label") << "Fig/CTRLBend" << "label" << "Bend";
    QTest::newRow("label defaults to name") << "Fig/Wave" << "label" << "Wave";
    QTest::newRow("path") << "Fig/CTRLBend" << "path" << "/Pose Controls/Arms";
    QTest::newRow("type defaults to float") << "Fig/CTRLBend" << "type" << "float";
    QTest::newRow("value") << "Fig/CTRLBend" << "raw" << "0.5";
    QTest::newRow("default") << "Fig/CTRLBend" << "default" << "0.25";
    QTest::newRow("default defaults to value") << "hip/yrot" << "default" << "7";
    QTest::newRow("min") << "Fig/CTRLBend" << "min" << "-1";
    QTest::newRow("max") << "Fig/CTRLBend" << "max" << "1";
    QTest::newRow("clamped") << "Fig/CTRLBend" << "clamped" << "1";
    QTest::newRow("not clamped by default") << "hip/xrot" << "clamped" << "0";
    QTest::newRow("sensitivity") << "Fig/CTRLBend" << "sensitivity" << "0.05";
    QTest::newRow("morph") << "Fig/PHMSmile" << "morph" << "1";
    QTest::newRow("hidden") << "Fig/PHMSmile" << "hidden" << "1";
    QTest::newRow("display node") << "Fig/PHMSmile" << "displayNode" << "hip";
    QTest::newRow("rig") << "Fig/Scale" << "rig" << "1";
    QTest::newRow("private") << "Fig/Scale" << "private" << "1";
    QTest::newRow("public") << "Fig/Wave" << "private" << "0";
    QTest::newRow("int") << "Fig/Count" << "type" << "int";
    QTest::newRow("int value") << "Fig/Count" << "raw" << "3";
    QTest::newRow("int default") << "Fig/Count" << "default" << "2";
    QTest::newRow("int sensitivity") << "Fig/Count" << "sensitivity" << "2";
    QTest::newRow("enum") << "Fig/Style" << "type" << "enum";
    QTest::newRow("enum items") << "Fig/Style" << "items" << "Smooth|Wire|Box";
    QTest::newRow("enum value") << "Fig/Style" << "raw" << "2";
    QTest::newRow("bool") << "Fig/Visible" << "type" << "bool";
    QTest::newRow("bool value") << "Fig/Visible" << "raw" << "0";
    QTest::newRow("bool default") << "Fig/Visible" << "default" << "1";
    // HexArgb puts the alpha first: 80, then ff, 80 and 00 for red, green and blue.
    QTest::newRow("color") << "Fig/Tint" << "color" << "#80ff8000";
    QTest::newRow("color default") << "Fig/Tint" << "default" << "0.5";
    QTest::newRow("node value") << "Fig/LookAt" << "node" << "Prop";
    QTest::newRow("node default") << "Fig/LookAt" << "default" << "1";
    QTest::newRow("string") << "Fig/Notes" << "string" << "says \"hello\", naïvely";
    QTest::newRow("animation keys") << "Fig/Wave" << "keys" << "5:0 20:1.5 45:-1";
    // The first key sits at frame 5, the start of the play range, and a loaded scene stands there;
    // hence the raw value 0 in the next row.
    QTest::newRow("keyed value at the play start") << "Fig/Wave" << "raw" << "0";
    QTest::newRow("keys beyond clamped limits are kept") << "Fig/Blink" << "keys" << "5:0 45:1.5";
    QTest::newRow("alias target") << "Prop/Twist" << "aliasOf" << "hip/xrot";
    QTest::newRow("alias in target's list") << "Fig/CTRLBend" << "aliases" << "Fig/BendAlias";
    QTest::newRow("alias reads its target") << "Fig/BendAlias" << "raw" << "0.5";
    QTest::newRow("private alias") << "Fig/BendAlias" << "private" << "1";
    QTest::newRow("alias flags") << "Fig/BendAlias" << "hidden" << "1";
    QTest::newRow("alias path") << "Fig/BendAlias" << "path" << "/Rig/Aliases";
    QTest::newRow("alias display node") << "Fig/BendAlias" << "displayNode" << "Prop";
    QTest::newRow("property link") << "hip/yrot" << "linkedTo" << "lThigh/yrot";
    QTest::newRow("property link, other side") << "lThigh/yrot" << "linkedTo" << "hip/yrot";
    QTest::newRow("keyed side of a property link keeps its keys") << "Prop/Sway" << "keys" << "5:1 45:3";
    QTest::newRow("other side of a keyed link follows") << "Old/Height" << "raw" << "1";

    QTest::newRow("Delta Add with scalar and save-with")
        << "hip/xrot" << "link 0" << "link Fig/CTRLBend -> hip/xrot type=0 scalar=90 interpolation=0 saveWithOutput=1 keys=";
    QTest::newRow("Divide By, second link in order")
        << "hip/xrot" << "link 1" << "link Fig/Count -> hip/xrot type=2 scalar=1 interpolation=0 saveWithOutput=0 keys=";
    QTest::newRow("Divide Into") << "lThigh/xrot" << "link 0"
                                 << "link Fig/Count -> lThigh/xrot type=1 scalar=1 interpolation=0 saveWithOutput=0 keys=";
    QTest::newRow("Multiply") << "lThigh/xrot" << "link 1"
                              << "link Fig/Scale -> lThigh/xrot type=3 scalar=1 interpolation=0 saveWithOutput=0 keys=";
    QTest::newRow("Subtract") << "oldHip/xrot" << "link 0"
                              << "link hip/xrot -> oldHip/xrot type=4 scalar=1 interpolation=0 saveWithOutput=0 keys=";
    QTest::newRow("Add") << "oldHip/xrot" << "link 1"
                         << "link Fig/Wave -> oldHip/xrot type=5 scalar=1 interpolation=0 saveWithOutput=0 keys=";
    QTest::newRow("Keyed TCB with parameters")
        << "Prop/Glow" << "link 0"
        << "link Fig/PHMSmile -> Prop/Glow type=6 scalar=1 interpolation=2 saveWithOutput=0 "
           "keys=0:0/0/0/0 0.5:10/0.5/-0.25/0.1 1:30/0/0/0";
    QTest::newRow("Keyed Constant") << "lThigh/yrot" << "link 0"
                                    << "link Fig/Style -> lThigh/yrot type=6 scalar=1 interpolation=1 saveWithOutput=0 "
                                       "keys=0:0/0/0/0 1:5/0/0/0 2:15/0/0/0";
    QTest::newRow("Keyed Linear keeps its scalar")
        << "Fig/PHMSmile" << "link 0"
        << "link Fig/Visible -> Fig/PHMSmile type=6 scalar=3 interpolation=0 saveWithOutput=0 keys=0:0.2/0/0/0 1:0.4/0/0/0";
    // The raw value is 0. Delta Add brings 90 * 0.5 = 45 from Fig/CTRLBend, and Divide By takes
    // the 3 of Fig/Count, which makes 15. The expectation goes through num() like the actual
    // value, so both texts are formed alike.
    QTest::newRow("links are evaluated") << "hip/xrot" << "value" << num((0 + 90 * 0.5) / 3.0);
}

void TestSceneFile::readsEveryField()
{
    QFETCH(QString, ref);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);

    QString error;
    QVERIFY2(OxSceneFile::load(QStringLiteral(OX_TEST_DATA_DIR "/everyfield.oxscene"), m_scene.data(), &error),
             qPrintable(error));

    QString actual;
    if (ref == "scene") {
        // "playRange 5 45 frame 5" is cut to words 1 and 2, "5 45", and "selection Prop Fig
        // primary Prop" loses its first word only.
        actual = attribute == "playRange" ? dumpScene(m_scene.data()).at(0).section(' ', 1, 2)
                                          : dumpScene(m_scene.data()).at(1).section(' ', 1);
    } else if (!ref.contains('/')) {
        const OxNode* node = m_scene->findNode(ref);
        QVERIFY(node);
        // An attribute that none of these branches knows leaves actual empty, and the comparison
        // at the end then fails.
        if (attribute == "label")
            actual = node->getLabel();
        else if (attribute == "kind")
            actual = OxSceneFile::nodeKindName(node);
        else if (attribute == "figure")
            actual = nameOf(node->getSkeleton());
        else if (attribute == "parent")
            actual = nameOf(node->getNodeParent());
    } else {
        const OxProperty* prop = findProperty(m_scene.data(), ref);
        QVERIFY2(prop, qPrintable(ref));
        if (attribute.startsWith("link ")) {
            const auto* numeric = qobject_cast<const OxNumericProperty*>(prop);
            QVERIFY(numeric);
            // mid(5) skips "link ", so "link 1" asks for the controller at index 1. The position
            // is part of the expectation, as links have to come back in the order of the file.
            const auto* link = qobject_cast<const OxERCLink*>(numeric->getController(attribute.mid(5).toInt()));
            QVERIFY(link);
            actual = linkText(link);
        } else {
            actual = propertyAttribute(prop, attribute);
        }
    }
    QCOMPARE(actual, expected);
}

void TestSceneFile::loadReplacesTheSceneBetweenTheLoadSignals()
{
    QVERIFY(loadBase());
    // A QPointer turns null when its object is deleted. That shows the old figure is really gone,
    // although the new scene has a node with the same id.
    QPointer<OxNode> oldFigure = m_scene->findNode("Fig");
    QVERIFY(oldFigure);
    QSignalSpy removed(oldFigure.data(), &OxNode::removed);

    QStringList seen;
    // Looks up one node both scenes have and one that is only in the new file. At the first signal
    // the old scene must still be whole ("Fig -"); at the second the new nodes and their selection
    // must all be in place ("Fig Old Prop").
    connect(m_scene.data(), &OxScene::sceneLoadStarting, this, [&] {
        seen << "starting: " + nameOf(m_scene->findNode("Fig")) + ' ' + nameOf(m_scene->findNode("Old"));
    });
    connect(m_scene.data(), &OxScene::sceneLoaded, this, [&] {
        seen << "loaded: " + nameOf(m_scene->findNode("Fig")) + ' ' + nameOf(m_scene->findNode("Old")) + ' '
                    + nameOf(m_scene->getPrimarySelection());
    });

    QString error;
    QVERIFY2(OxSceneFile::load(QStringLiteral(OX_TEST_DATA_DIR "/everyfield.oxscene"), m_scene.data(), &error),
             qPrintable(error));
    QCOMPARE(seen, QStringList() << "starting: Fig -" << "loaded: Fig Old Prop");
    QCOMPARE(removed.count(), 1);
    QVERIFY(!oldFigure);  // the old scene's nodes are gone, the new "Fig" is another node
    QCOMPARE(m_scene->getNumNodes(), 7);
    // The start of the file's play range, 5 to 45, and not the frame of the scene that was
    // replaced.
    QCOMPARE(m_scene->getFrame(), 5);
}

void TestSceneFile::invalidFileIsRefused_data()
{
    QTest::addColumn<QString>("patchPath");   // where the base scene is changed
    QTest::addColumn<QByteArray>("patch");    // the JSON put there; empty removes it
    QTest::addColumn<QByteArray>("raw");      // the whole file instead of a patched base scene
    // The place as it follows the file's path in the message. Empty when the fault is the document
    // as a whole, which has no place to name.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("what");

    // Leaves the raw column empty; rawRow below leaves the patch path empty instead, and that is
    // what the test goes by when it chooses between the two.
    auto row = [](const char* name, const char* path, const QByteArray& patch, const char* where, const char* what) {
        QTest::newRow(name) << QString(path) << patch << QByteArray() << QString(where) << QString(what);
    };
    auto rawRow = [](const char* name, const QByteArray& raw, const char* where, const char* what) {
        QTest::newRow(name) << QString() << QByteArray() << raw << QString(where) << QString(what);
    };

    // The stray brace is the 13th character of the third line; the column given is the one just
    // after it.
    rawRow("not JSON", "{\n  \"format\": \"oxscene\",\n  \"nodes\": [}", "line 3, column 14", "not valid JSON");
    rawRow("empty file", "", "line 1, column 1", "not valid JSON");
    rawRow("not an object", "[1, 2]", "", "must be a JSON object");
    // An empty patch removes the field, which leaves "format" missing.
    row("no format", "format", "", "format", "missing");
    row("wrong format", "format", "\"pose\"", "format", "must be \"oxscene\"");
    row("later version", "version", "2", "version", "not supported");
    row("version as text", "version", "\"1\"", "version", "must be a number, not a string");
    row("unknown field", "nodez", "[]", "nodez", "unknown field");
    row("misspelt property field", "nodes[1].properties[0].clampd", "true", "nodes[1].properties[0].clampd",
        "unknown field");
    row("nodes not an array", "nodes", "{}", "nodes", "must be an array, not an object");
    // The base scene has four nodes, so the appended one gets the index 4.
    row("node not an object", "nodes[+]", "\"Light\"", "nodes[4]", "must be an object, not a string");
    // A missing field has no place of its own, so the message names the object that lacks it.
    row("node without id", "nodes[2].id", "", "nodes[2]", "needs an \"id\"");
    row("unknown node kind", "nodes[2].kind", "\"joint\"", "nodes[2].kind", "unknown kind \"joint\"");
    row("value of wrong type", "nodes[0].properties[0].value", "\"high\"", "nodes[0].properties[0].value",
        "must be a number, not a string");
    row("flag of wrong type", "nodes[0].privateProperties[0].rig", "1", "nodes[0].privateProperties[0].rig",
        "must be true or false, not a number");
    row("unknown property type", "nodes[1].properties[1].type", "\"double\"", "nodes[1].properties[1].type",
        "unknown property type \"double\"");
    // Replaces the whole property rather than its value, because the type has to be int for 2.5 to
    // be a fault.
    row("fractional int", "nodes[1].properties[1]", R"({"name": "yrot", "type": "int", "value": 2.5})",
        "nodes[1].properties[1].value", "must be an integer");
    row("value outside clamped limits", "nodes[0].properties[0].value", "1.5", "nodes[0].properties[0].value",
        "outside the limits -1 to 1");
    // The minimum is what changes, from -1 to 2, but the message gives the maximum as its place:
    // the two are judged as a pair.
    row("minimum above maximum", "nodes[0].properties[0].min", "2", "nodes[0].properties[0].max",
        "minimum 2 is greater than the maximum 1");
    // Two items have the indices 0 and 1, so 2 is the first value past the end.
    row("enum value past its items", "nodes[0].properties[2].value", "2", "nodes[0].properties[2].value",
        "not an item index");
    row("brightness of a float", "nodes[1].properties[0].brightness", "0.5", "nodes[1].properties[0].brightness",
        "only colour properties have a brightness");
    row("hue, saturation and alpha of a float", "nodes[1].properties[0].hueSaturationAlpha", "[0.5, 0.5, 1]",
        "nodes[1].properties[0].hueSaturationAlpha", "only colour properties have a hue, saturation and alpha");
    row("items on a float", "nodes[1].properties[0].items", "[\"On\"]", "nodes[1].properties[0].items",
        "only enum properties");
    row("duplicate id", "nodes[2].id", "\"hip\"", "nodes[2].id", "\"hip\" is already the id of nodes[1]");
    row("duplicate property name", "nodes[1].properties[1].name", "\"xrot\"", "nodes[1].properties[1].name",
        "already has a property \"xrot\"");
    row("parent that is not there", "nodes[2].parent", "\"pelvis\"", "nodes[2].parent", "no node \"pelvis\"");
    row("display node that is not there", "nodes[0].properties[0].displayNode", "\"head\"",
        "nodes[0].properties[0].displayNode", "no node \"head\"");
    row("alias of nothing", "nodes[3].properties[0].aliasOf", "\"hip/zrot\"", "nodes[3].properties[0].aliasOf",
        "has no property \"zrot\"");
    row("alias with its own value", "nodes[3].properties[0].value", "1", "nodes[3].properties[0].value",
        "takes this from the property it aliases");
    row("link to a property that is not there", "links[0].controlled", "\"hip/zrot\"", "links[0].controlled",
        "the node \"hip\" has no property \"zrot\"");
    row("link reference without a node", "links[0].controller", "\"CTRLBend\"", "links[0].controller",
        "must be \"nodeId/propertyName\"");
    row("selection of nothing", "selection[0]", "\"Nobody\"", "selection[0]", "no node \"Nobody\"");
    row("bone without figure", "nodes[1].figure", "", "nodes[1]", "does not name its \"figure\"");
    row("bone of a bone", "nodes[2].figure", "\"hip\"", "nodes[2].figure", "\"hip\" is not a figure");
    row("figure on a plain node", "nodes[3].figure", "\"Fig\"", "nodes[3].figure", "only bones");
    row("own parent", "nodes[3].parent", "\"Prop\"", "nodes[3].parent", "cannot be its own parent");
    // hip now hangs from lThigh, which hangs from hip in the base scene. The message follows the
    // parents until it is back at the node it began with.
    row("parent cycle", "nodes[1].parent", "\"lThigh\"", "nodes[1].parent", "cycle: hip -> lThigh -> hip");
    // The base scene already leads from Fig/CTRLBend over hip/xrot to lThigh/xrot, and this third
    // link leads back to the beginning.
    row("link closing a cycle", "links[+]", R"({"controller": "lThigh/xrot", "controlled": "Fig/CTRLBend"})",
        "links[2]", "would close a cycle");
    row("link driving itself", "links[0].controlled", "\"Fig/CTRLBend\"", "links[0]", "cannot drive itself");
    // A second link between the same two properties is refused even with another type, 5 here
    // against 0.
    row("same link twice", "links[+]", R"({"controller": "Fig/CTRLBend", "controlled": "hip/xrot", "type": 5})",
        "links[2]", "already drives");
    row("non-numeric property in a link", "links[0].controller", "\"Fig/Notes\"", "links[0].controller",
        "\"Fig/Notes\" is not a numeric property");
    row("alias in a link", "links[1].controlled", "\"Prop/Twist\"", "links[1].controlled", "is an alias");
    row("link type out of range", "links[0].type", "7", "links[0].type", "not one of 0 to 6");
    row("unknown interpolation", "links[1].interpolation", "\"Cubic\"", "links[1].interpolation",
        "unknown interpolation \"Cubic\"");
    row("malformed link key", "links[1].keys[1]", "[90]", "links[1].keys[1]", "a key must be [key, value]");
    row("link key given twice", "links[1].keys[1]", "[0, 10]", "links[1].keys[1][0]", "given twice");
    row("malformed animation key", "nodes[1].properties[0].keys", "[[0, 1, 2]]",
        "nodes[1].properties[0].keys[0]", "must be [frame, value]");
    row("play range backwards", "playRange", "[30, 0]", "playRange", "start 30 is after the end 0");
    // Written as raw text because a QJsonObject holds one value for a key, so no patched document
    // could carry the key twice.
    rawRow("duplicate key", R"({"format": "oxscene", "version": 1, "nodes": [{"id": "A", "properties":
             [{"name": "x", "value": 1, "value": 2}]}]})",
           "nodes[0].properties[0].value", "the key \"value\" is given twice");
    rawRow("duplicate escaped key", R"({"format": "oxscene", "version": 1, "nodes": [], "nod\u0065s": []})",
           "nodes", "given twice");
    // The value before it holds an escaped quote, brackets and a backslash: the scan
    // steps over values without taking them apart.
    rawRow("duplicate key after escapes", R"({"format": "oxscene", "version": 1, "nodes": [{"id": "A\"{[\\",
             "label": "x", "label": "y"}]})",
           "nodes[0].label", "the key \"label\" is given twice");
    // A clamped side cannot hold the other's 0.25: linking used to turn it into 1.
    row("linked pair of different values", "nodes[1].properties[+]",
        R"({"name": "zrot", "value": 0.25, "linkedTo": "Fig/CTRLBend"})", "nodes[1].properties[2].linkedTo",
        "share one value, but this one has 0.25 and \"Fig/CTRLBend\" has 0.5");
    // The pair agrees on the keys both have; the third key on one side alone is the fault. In the
    // next row the frames match and the values at frame 10 differ, 1 against 2.
    row("linked pair of different keys", "nodes[1].properties",
        R"([{"name": "xrot", "keys": [[0, 0], [10, 1]], "linkedTo": "hip/yrot"},
            {"name": "yrot", "keys": [[0, 0], [10, 1], [20, 0]]}])", "nodes[1].properties[0].linkedTo",
        "share their keys, but this one has 2 and \"hip/yrot\" has 3");
    row("linked pair of different key values", "nodes[1].properties",
        R"([{"name": "xrot", "keys": [[0, 0], [10, 1]], "linkedTo": "hip/yrot"},
            {"name": "yrot", "keys": [[0, 0], [10, 2]]}])", "nodes[1].properties[0].linkedTo",
        "key 1 is [10, 1] here and [10, 2]");
    // Control characters and megabytes of a file's text never reach a message as they are.
    row("escaped value in a message", "nodes[2].kind", "\"jo\\u001b[2Jint\\nx\"", "nodes[2].kind",
        "unknown kind \"jo\\u001b[2Jint\\nx\"");
    // Of the 100,000 characters the message keeps the first 80 and puts "..." after them.
    const QByteArray longKind = "\"" + QByteArray(100000, 'k') + "\"";
    const QByteArray cutKind = "unknown kind \"" + QByteArray(80, 'k') + "...\"";
    row("long value cut in a message", "nodes[2].kind", longKind, "nodes[2].kind", cutKind.constData());
    row("escaped unknown key", "nodes[0].bad\u0007key", "1", "nodes[0].bad\\u0007key", "unknown field");
    // A chain of 1001 nodes is one level over the limit, so the fault is found at the last of
    // them, n1000, and the place is its parent field.
    rawRow("hierarchy too deep", deepChain(1001), "nodes[1000].parent", "deeper than 1000 levels");
    // A long cycle is not written out: eight names, the number of nodes in it, and the node it
    // returns to.
    rawRow("long parent cycle cut", cycleOf(30), "nodes[0].parent", "n0 -> n1 -> n2 -> n3 -> n4 -> n5 -> n6 -> "
                                                                   "n7 -> (30 nodes in all) -> n0");
}

void TestSceneFile::invalidFileIsRefused()
{
    QFETCH(QString, patchPath);
    QFETCH(QByteArray, patch);
    QFETCH(QByteArray, raw);
    QFETCH(QString, where);
    QFETCH(QString, what);

    QVERIFY(loadBase());
    const QString before = dumpText(m_scene.data());
    QPointer<OxNode> oldFigure = m_scene->findNode("Fig");

    QByteArray data = raw;
    if (!patchPath.isEmpty()) {
        // The patch is wrapped in brackets because QJsonDocument parses an object or an array but
        // not a bare value such as "pose" or 2. An empty patch makes an empty array, whose element
        // 0 is Undefined.
        const QJsonValue value = QJsonDocument::fromJson("[" + patch + "]").array().at(0);
        // A typing mistake in a row's JSON would also end up Undefined. It has to stop the row
        // here rather than be taken for the fault under test.
        QVERIFY2(patch.isEmpty() || !value.isUndefined(), patch.constData());
        const QJsonValue doc = patched(QJsonDocument::fromJson(kBaseScene).object(), pathSteps(patchPath), value,
                                       patch.isEmpty());
        data = QJsonDocument(doc.toObject()).toJson();
    }
    const QString path = tempPath("broken.oxscene");
    QVERIFY(writeFile(path, data));

    // The spies start after loadBase(), whose own signals must not be counted.
    QSignalSpy starting(m_scene.data(), &OxScene::sceneLoadStarting);
    QSignalSpy nodeList(m_scene.data(), &OxScene::nodeListChanged);
    QString error;
    QVERIFY(!OxSceneFile::load(path, m_scene.data(), &error));

    const QString prefix = path + ": " + (where.isEmpty() ? QString() : where + ": ");
    QVERIFY2(error.startsWith(prefix), qPrintable(error));
    QVERIFY2(error.contains(what), qPrintable(error));
    // A message has to fit on one line, also when the file's text holds line breaks, as in the row
    // with the escaped value.
    QVERIFY2(!error.contains('\n'), qPrintable(error));
    // Equal dumps alone would not show a scene that was emptied and rebuilt. No signal and the old
    // figure still alive prove that the fault was found before the scene was touched.
    QCOMPARE(starting.count(), 0);
    QCOMPARE(nodeList.count(), 0);
    QVERIFY(oldFigure);
    QCOMPARE(dumpText(m_scene.data()), before);
}

void TestSceneFile::unreadableFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << "missing.oxscene" << "cannot open";
    QTest::newRow("a directory") << "folder.oxscene" << "cannot open: not a regular file";
    // Opening a FIFO blocked until a writer came; a device was read to its end, if any.
    QTest::newRow("a FIFO") << "fifo.oxscene" << "cannot open: not a regular file";
    QTest::newRow("a device") << "/dev/zero" << "cannot open: not a regular file";
    // Taken from the host, so the row follows the limit if it changes. The file is one byte
    // larger, the smallest size that must be refused.
    const qint64 limit = OxSceneFile::maxFileSize();
    QTest::newRow("oversized") << "huge.oxscene"
                               << QStringLiteral("cannot open: the file has %1 bytes, more than the %2 a scene file may have")
                                      .arg(limit + 1)
                                      .arg(limit);
}

void TestSceneFile::unreadableFileIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    // The folder, the FIFO and the large file are made for every row, though a row uses one of
    // them at most; "missing.oxscene" is the name that is never created.
    QVERIFY(QDir(m_dir->path()).mkdir("folder.oxscene"));
    QVERIFY(mkfifo(QFile::encodeName(tempPath("fifo.oxscene")).constData(), 0600) == 0);
    {
        QFile huge(tempPath("huge.oxscene"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(OxSceneFile::maxFileSize() + 1));  // sparse: costs no disk
    }
    QVERIFY(loadBase());
    const QString before = dumpText(m_scene.data());

    QString error;
    // "/dev/zero" is used as it stands; the other names belong to the row's folder.
    const QString path = name.startsWith('/') ? name : tempPath(name);
    QVERIFY(!OxSceneFile::load(path, m_scene.data(), &error));
    QVERIFY2(error.startsWith(path + ": " + what), qPrintable(error));
    QCOMPARE(dumpText(m_scene.data()), before);
}

// 64 MiB was once the limit: a rig eight times the production one did not open.
void TestSceneFile::fileAboveTheOldLimitLoads()
{
    QVERIFY(loadBase());
    const QString expected = dumpText(m_scene.data());
    QByteArray padded = kBaseScene;
    // JSON allows white space after the document, so 65 MiB of spaces make the file large without
    // changing the scene it describes. The dump can therefore be compared with that of the small
    // file.
    padded.append(QByteArray((qint64(65) << 20), ' '));
    const QString path = tempPath("padded.oxscene");
    QVERIFY(writeFile(path, padded));
    // A new scene, so that the dump compared below can come from the large file only and not from
    // the load before it.
    m_scene.reset(new OxScene);
    QString error;
    QVERIFY2(OxSceneFile::load(path, m_scene.data(), &error), qPrintable(error));
    QCOMPARE(dumpText(m_scene.data()), expected);
}

void TestSceneFile::roundTrip_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("sample") << sampleScenePath();
    QTest::newRow("every field") << QStringLiteral(OX_TEST_DATA_DIR "/everyfield.oxscene");
}

void TestSceneFile::roundTrip()
{
    QFETCH(QString, source);
    QString error;
    QVERIFY2(OxSceneFile::load(source, m_scene.data(), &error), qPrintable(error));
    const QStringList first = dumpScene(m_scene.data());

    const QString saved = tempPath("saved.oxscene");
    QVERIFY2(OxSceneFile::save(saved, m_scene.data(), &error), qPrintable(error));
    // A second scene and not m_scene, which would mix up what the load brought with what was there
    // before.
    OxScene again;
    QVERIFY2(OxSceneFile::load(saved, &again, &error), qPrintable(error));
    const QStringList second = dumpScene(&again);
    // Line by line first, so that a failure shows the first line that differs instead of two whole
    // dumps. The sizes come last, as a missing line would otherwise hide which one it was.
    for (int i = 0; i < qMin(first.size(), second.size()); ++i)
        QCOMPARE(second.at(i), first.at(i));
    QCOMPARE(second.size(), first.size());

    // Saving what was loaded gives the same file again.
    const QString resaved = tempPath("resaved.oxscene");
    // The dump tells whether the scene is the same, this tells whether the text is. An unstable
    // order or number format would pass the first check and fail here.
    QVERIFY2(OxSceneFile::save(resaved, &again, &error), qPrintable(error));
    QCOMPARE(readFile(resaved), readFile(saved));
}

// Whatever the host lets a user build in memory must save and load back as it was: a save
// that refuses such a scene leaves the user's work stuck in memory.
void TestSceneFile::savesWhatTheHostBuilds_data()
{
    QTest::addColumn<QString>("change");
    // Each text is both the row's name and the key to its branch in savesWhatTheHostBuilds(). The
    // two must match to the letter: a text without a branch would only save the base scene as it
    // is.
    for (const char* change : {"alias drives a link", "alias of an alias", "alias of a string",
                               "alias of a private property", "private alias", "private alias drives",
                               "property link of private properties", "keys everywhere",
                               "private property drives", "bool with other limits", "keyed colour, saved at another frame",
                               "value just above a limit a float rounds", "linked pair, limits on one side, value on the other",
                               "linked pair, keys on one side beyond the limits",
                               "colours finer than their names", "link keys a float's rounding apart",
                               "alias whose target was deleted"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestSceneFile::savesWhatTheHostBuilds()
{
    QFETCH(QString, change);
    QVERIFY(loadBase());
    OxScene* scene = m_scene.data();
    // Null when the property does not exist or is not numeric; the references used below name
    // properties of kBaseScene.
    auto numeric = [scene](const char* ref) {
        return qobject_cast<OxNumericProperty*>(findProperty(scene, QLatin1String(ref)));
    };
    // The alias gets its name before it is added. Both add functions return 0 on success, and a
    // refusal becomes null, which the callers check with QVERIFY.
    auto aliasOn = [](OxProperty* target, OxNode* node, const char* name, bool isPrivate) {
        OxProperty* alias = target->createAlias();
        alias->setName(QLatin1String(name));
        return (isPrivate ? node->addPrivateProperty(alias) : node->addProperty(alias)) == 0 ? alias : nullptr;
    };
    auto link = [](OxNumericProperty* controller, OxNumericProperty* controlled, OxERCLink::ERCType type) {
        return OxERCLink::createErcLinkOfType(controller, controlled, type, -1);
    };
    OxNode* prop = scene->findNode("Prop");

    if (change == "alias drives a link") {
        // What a drop of the alias on a "Controllers" row makes.
        QVERIFY(link(numeric("Prop/Twist"), numeric("lThigh/xrot"), OxERCLink::ERCAdd));
    } else if (change == "alias of an alias") {
        // Made on the alias's own node, as a drop there makes it.
        QVERIFY(aliasOn(findProperty(scene, "Prop/Twist"), prop, "Twist_1", false));
    } else if (change == "alias of a string") {
        QVERIFY(aliasOn(findProperty(scene, "Fig/Notes"), prop, "Notes", false));
    } else if (change == "alias of a private property") {
        QVERIFY(aliasOn(findProperty(scene, "Fig/Scale"), prop, "Scale", false));
    } else if (change == "private alias") {
        QVERIFY(aliasOn(findProperty(scene, "Fig/CTRLBend"), prop, "Bend", true));
    } else if (change == "private alias drives") {
        auto* alias = qobject_cast<OxNumericProperty*>(aliasOn(findProperty(scene, "Fig/CTRLBend"), prop, "Bend", true));
        QVERIFY(alias);
        QVERIFY(link(alias, numeric("hip/yrot"), OxERCLink::ERCMultiply));
    } else if (change == "property link of private properties") {
        auto* own = new OxFloatProperty(QStringLiteral("Hidden"), 0.25);
        QCOMPARE(prop->addPrivateProperty(own), 0);
        // The two sides start apart, 0.25 here and 1 on Fig/Scale, and share one value from the
        // moment they are linked. The saved file must show them equal, since a load refuses a pair
        // with different values.
        QVERIFY(own->linkProperty(numeric("Fig/Scale")));
    } else if (change == "keys everywhere") {
        // Covers what a key can carry: a negative key, all three parameters, a key without
        // parameters, and below it animation keys, one of them at frame -4, before the play range
        // begins.
        OxERCLink* keyed = link(numeric("Fig/CTRLBend"), numeric("hip/yrot"), OxERCLink::ERCKeyed);
        QVERIFY(keyed);
        keyed->setKeyInterpolation(OxERCLink::TCB);
        keyed->addKeyValue(-0.5, 2.25, 0.5, -0.25, 1.0);
        keyed->addKeyValue(0.125, -7.0);
        numeric("hip/xrot")->setAnimKey(3, 12.5);
        numeric("Fig/Scale")->setAnimKey(-4, 2.0);
    } else if (change == "private property drives") {
        QVERIFY(link(numeric("Fig/Scale"), numeric("Fig/CTRLBend"), OxERCLink::ERCDivideBy));
    } else if (change == "bool with other limits") {
        // As Parameter Settings widens them; true and false read back as 1 and 0 only.
        for (const char* name : {"Level", "Off"}) {
            auto* level = new OxBoolProperty(QLatin1String(name));
            QCOMPARE(prop->addProperty(level), 0);
            // Level gets the limits 2 to 5 and the value 3, Off the limits -3 to 5 and the value
            // 0. Neither 3 nor the key value 5 could be written as true or false.
            level->setDoubleMinMax(name == QLatin1String("Level") ? 2 : -3, 5);
            level->setValue(name == QLatin1String("Level") ? 3 : 0);
            level->setAnimKey(4, 5);
        }
    } else if (change == "keyed colour, saved at another frame") {
        auto* tint = new OxColorProperty(QStringLiteral("Tint"), QColor(0x80, 0x40, 0x20, 0x80));
        QCOMPARE(prop->addProperty(tint), 0);
        tint->setAnimKey(0, 0.25);
        tint->setAnimKey(30, 1.0);
        // The colour at frame 20 lies between two keys and is not the one at the play start. What
        // has to come back is the keys, not the value the scene showed when it was saved.
        scene->setFrame(20);
    } else if (change == "value just above a limit a float rounds") {
        // A clamped limit set through a float slider, a value typed as a double.
        OxNumericProperty* bend = numeric("Fig/CTRLBend");
        // 0.1f widened to a double is 0.10000000149..., so the upper limit and the value 0.1
        // differ only from the ninth decimal on. A file that shortened either one would bring back
        // another number.
        bend->setDoubleMinMax(double(0.1f) - 1, double(0.1f));
        bend->setValue(0.1);
    } else if (change == "linked pair, limits on one side, value on the other") {
        // Parameter Settings on one side, then the Parameters pane on the other: a pair has
        // one set of limits, an integer side rounding them.
        auto* whole = new OxIntProperty(QStringLiteral("Whole"));
        QCOMPARE(prop->addProperty(whole), 0);
        QVERIFY(whole->linkProperty(numeric("hip/xrot")));
        numeric("hip/xrot")->setIsClamped(true);
        numeric("hip/xrot")->setDoubleMinMax(-17.5, 10.25);
        whole->setValue(30);
        // The float side was given 10.25, and the integer side cannot hold that, so both sides now
        // report 10. The file has to bring back the shared limits and not the ones typed in.
        QCOMPARE(whole->getDoubleMax(), 10.0);
        QCOMPARE(numeric("hip/xrot")->getDoubleMax(), 10.0);
    } else if (change == "linked pair, keys on one side beyond the limits") {
        // The integer side is clamped to -5 to 5, while the keys lie at -22.5 and 12, one set from
        // each side. Both must be on the pair and survive the save, although they are outside the
        // limits.
        auto* whole = new OxIntProperty(QStringLiteral("Whole"), 0, -5, 5);
        QCOMPARE(prop->addProperty(whole), 0);
        QVERIFY(whole->linkProperty(numeric("hip/xrot")));
        whole->setIsClamped(true);
        numeric("hip/xrot")->setAnimKey(3, -22.5);
        whole->setAnimKey(8, 12);
        QCOMPARE(numeric("hip/xrot")->getNumAnimKeys(), 2);
    } else if (change == "link keys a float's rounding apart") {
        // Both were written "0.1": two keys at one place, a file that does not load.
        OxERCLink* keyed = link(numeric("Fig/CTRLBend"), numeric("hip/yrot"), OxERCLink::ERCKeyed);
        QVERIFY(keyed);
        keyed->addKeyValue(0.1, 1.0);
        // Widened, 0.1f is a different double from 0.1, so the link holds two keys. Written with
        // too few digits they would be the same key, and a load refuses a key given twice.
        keyed->addKeyValue(double(0.1f), 2.0);
        QCOMPARE(keyed->getNumKeyValues(), 2);
    } else if (change == "colours finer than their names") {
        // Twelve bits a channel from a name, a brightness from a slider, a colour from its
        // hue and saturation: a name has eight.
        auto* fine = new OxColorProperty(QStringLiteral("Fine"), QColor(QStringLiteral("#80f2f8000")));
        QCOMPARE(prop->addProperty(fine), 0);
        auto* dimmed = new OxColorProperty(QStringLiteral("Dimmed"));
        QCOMPARE(prop->addProperty(dimmed), 0);
        dimmed->setValue(0.5);
        // Hue, saturation and alpha from code: sixteen bits each, which no name holds.
        auto* tinted = new OxColorProperty(QStringLiteral("Tinted"), QColor::fromHsvF(0.123456, 0.654321, 0.5, 0.3));
        QCOMPARE(prop->addProperty(tinted), 0);
    } else if (change == "alias whose target was deleted") {
        // Only code deletes a property outright; the alias keeps the values as its own.
        auto* gone = new OxFloatProperty(QStringLiteral("Gone"), 0.25, -2, 2);
        QCOMPARE(prop->addProperty(gone), 0);
        auto* alias = qobject_cast<OxNumericProperty*>(aliasOn(gone, scene->findNode("Fig"), "Kept", false));
        QVERIFY(alias);
        gone->setIsClamped(true);
        // The limits and the clamped flag were last changed on the target, after the alias was
        // made, so the alias must have taken over its state at this moment. The value 1.5 set next
        // lies within the limits -2 to 2 and belongs to the alias alone.
        delete gone;
        alias->setValue(1.5);
        QCOMPARE(alias->getAliasTarget(), nullptr);
    }
    QString error;
    const QString saved = tempPath("saved.oxscene");
    QVERIFY2(OxSceneFile::save(saved, scene, &error), qPrintable(error));
    // A loaded scene stands at its play start.
    scene->setFrame(scene->getPlayRangeStart());
    // Taken after the scene has moved to its play start, since raw values and the frame itself are
    // part of the dump.
    const QStringList built = dumpScene(scene);
    OxScene again;
    QVERIFY2(OxSceneFile::load(saved, &again, &error), qPrintable(error));
    const QStringList loaded = dumpScene(&again);
    for (int i = 0; i < qMin(built.size(), loaded.size()); ++i)
        QCOMPARE(loaded.at(i), built.at(i));
    QCOMPARE(loaded.size(), built.size());
    // The save of the loaded scene must be the same text as the save of the built one, so nothing
    // depends on how the scene came about.
    const QString resaved = tempPath("resaved.oxscene");
    QVERIFY2(OxSceneFile::save(resaved, &again, &error), qPrintable(error));
    QCOMPARE(readFile(resaved), readFile(saved));
}

void TestSceneFile::singlePrecisionValuesRoundTrip_data()
{
    // The double the host holds and the exact text the file must have for it. The text is compared
    // as a token, the value after a load.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    // A float slider hands its value over widened; the host holds the double, and the
    // file the shortest text that reads back to it: the float's own text ("0.1") reads
    // back as another double.
    QTest::newRow("tenth from a float") << double(0.1f) << "0.10000000149011612";
    QTest::newRow("0.29 from a float") << double(0.29f) << "0.28999999165534973";
    QTest::newRow("small from a float") << double(1e-7f) << "1.0000000116860974e-07";
    QTest::newRow("large from a float") << double(123456.7f) << "123456.703125";
    // Whole numbers a float holds exactly were written as the float's shortest text.
    QTest::newRow("2^31") << 2147483648.0 << "2147483648";
    QTest::newRow("2^32") << 4294967296.0 << "4294967296";
    QTest::newRow("-2^31") << -2147483648.0 << "-2147483648";
    QTest::newRow("2^53 + 2") << 9007199254740994.0 << "9007199254740994";
    QTest::newRow("double tenth") << 0.1 << "0.1";
    QTest::newRow("double third") << 1.0 / 3.0 << "0.3333333333333333";
    QTest::newRow("huge double") << 1e308 << "1e+308";
    // About 4.94e-324 in full, but one digit is enough to read back to it, and the shortest text
    // is what counts.
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "5e-324";
}

void TestSceneFile::singlePrecisionValuesRoundTrip()
{
    QFETCH(double, value);
    QFETCH(QString, written);

    auto* node = new OxNode("N");
    m_scene->addNode(node);
    // The limits are the largest finite doubles in both directions, so that no row, not even
    // 1e308, lies outside them.
    const double limit = std::numeric_limits<double>::max();
    auto* input = new OxFloatProperty("In", 0.0, -limit, limit);
    auto* output = new OxFloatProperty("Out", 0.0, -limit, limit);
    auto* keyedOutput = new OxFloatProperty("KeyedOut", 0.0, -limit, limit);
    node->addProperty(input);
    node->addProperty(output);
    node->addProperty(keyedOutput);
    input->setValue(value);
    auto* scaled = new OxERCLink(input, OxERCLink::ERCDeltaAdd, value);
    // The same value serves as the scalar here and below as a key and its value, so one save shows
    // all the places where a link writes a number. The two links drive separate outputs, which
    // lets each be found again as controller 0.
    QVERIFY(output->insertController(scaled));
    auto* keyed = new OxERCLink(input, OxERCLink::ERCKeyed);
    QVERIFY(keyedOutput->insertController(keyed));
    keyed->addKeyValue(value, value);

    QString error;
    const QString saved = tempPath("floats.oxscene");
    QVERIFY2(OxSceneFile::save(saved, m_scene.data(), &error), qPrintable(error));
    const QByteArray text = readFile(saved);
    // The value, the scalar, the key and its value: each a number token of this text.
    const QRegularExpression token(QStringLiteral("[\\s:,\\[]%1[\\s,\\]}]")
                                       .arg(QRegularExpression::escape(written)));
    // The input's value, the link's scalar, the key and the key's value. The default of 0 and the
    // two limits are other numbers and do not add to the count.
    QCOMPARE(QString::fromUtf8(text).count(token), 4);

    OxScene again;
    QVERIFY2(OxSceneFile::load(saved, &again, &error), qPrintable(error));
    const auto* in = qobject_cast<OxFloatProperty*>(again.findNode("N")->findProperty("In"));
    const auto* out = qobject_cast<OxFloatProperty*>(again.findNode("N")->findProperty("Out"));
    const auto* keyedOut = qobject_cast<OxFloatProperty*>(again.findNode("N")->findProperty("KeyedOut"));
    // Checked before the links are fetched by index, so that a property or a link lost in the file
    // fails here and is not dereferenced below.
    QVERIFY(in && out && keyedOut && out->getNumControllers() == 1 && keyedOut->getNumControllers() == 1);
    const auto* scaledAgain = qobject_cast<OxERCLink*>(out->getController(0));
    const auto* keyedAgain = qobject_cast<OxERCLink*>(keyedOut->getController(0));
    QVERIFY(scaledAgain && keyedAgain && keyedAgain->getNumKeyValues() == 1);
    // The very double the host held.
    for (double back : { in->getDoubleRawValue(), scaledAgain->getScalar(), keyedAgain->getKey(0),
                         keyedAgain->getKeyValue(0) })
        QCOMPARE(back, value);
}

void TestSceneFile::stringsRoundTripExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("byte order mark first") << QStringLiteral("\uFEFFrigged");
    QTest::newRow("byte order mark alone") << QStringLiteral("\uFEFF");
    QTest::newRow("two byte order marks") << QStringLiteral("\uFEFF\uFEFFx");
    QTest::newRow("byte order mark inside") << QStringLiteral("a\uFEFFb");
    QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("after");
    QTest::newRow("control characters") << QStringLiteral("\x01\t\n\r\x1f\x7f");
    // The text holds a backslash followed by u0041 as plain characters. A writer that left the
    // backslash unescaped would bring back the letter A.
    QTest::newRow("quotes and backslashes") << QStringLiteral("\"\\/\\u0041");
    QTest::newRow("noncharacters") << QStringLiteral("\uFFFE\uFFFF\uFDD0");
    QTest::newRow("line and paragraph separators") << QStringLiteral("\u2028\u2029");
    // Each of these characters takes two UTF-16 units in a QString, and the pair must come back
    // whole.
    QTest::newRow("outside the basic plane") << QString::fromUcs4(U"\U0001F600\U0010FFFF");
}

// Each as a string property's value and as a label: what the file holds, the host gets.
void TestSceneFile::stringsRoundTripExactly()
{
    QFETCH(QString, text);
    auto* node = new OxNode("N");
    m_scene->addNode(node);
    node->setLabel(text);
    auto* notes = new OxStringProperty("Notes", text);
    notes->setLabel(text);
    QCOMPARE(node->addProperty(notes), 0);

    QString error;
    const QString saved = tempPath("strings.oxscene");
    QVERIFY2(OxSceneFile::save(saved, m_scene.data(), &error), qPrintable(error));
    OxScene again;
    QVERIFY2(OxSceneFile::load(saved, &again, &error), qPrintable(error));
    OxNode* loaded = again.findNode("N");
    QVERIFY(loaded);
    auto* loadedNotes = qobject_cast<OxStringProperty*>(loaded->findProperty("Notes"));
    QVERIFY(loadedNotes);
    QCOMPARE(loadedNotes->getValue(), text);
    QCOMPARE(loadedNotes->getLabel(), text);
    QCOMPARE(loaded->getLabel(), text);

    // Written by hand, each character as UTF-8 where JSON lets it stand unescaped.
    const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    // quoted above is the text as a JSON string: a one-element array is written, and its brackets
    // are cut off, since QJsonDocument writes arrays and objects only.
    const QString handWritten = tempPath("by-hand.oxscene");
    QVERIFY(writeFile(handWritten, R"({"format": "oxscene", "version": 1, "nodes": [{"id": "N", "properties": [)"
                                   R"({"name": "Notes", "type": "string", "value": )" + quoted + "}]}]}"));
    QVERIFY2(OxSceneFile::load(handWritten, &again, &error), qPrintable(error));
    // The load replaced the contents of again, so the earlier pointer belongs to the old scene and
    // the property has to be looked up anew.
    loadedNotes = qobject_cast<OxStringProperty*>(again.findNode("N")->findProperty("Notes"));
    QVERIFY(loadedNotes);
    QCOMPARE(loadedNotes->getValue(), text);
}

void TestSceneFile::failedSaveKeepsTheExistingFile_data()
{
    // The cause picks the branch in the test. Causes that start with "write error" share the one
    // with the lowered file size limit, and the two about names share the last.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("what");
    // The reason the system gave; a buffered write lost it and read "Unknown error".
    QTest::newRow("write error") << "write error" << "cannot write: File too large";
    // Smaller than the write buffer was: the failure must not wait for the commit.
    QTest::newRow("write error, small scene") << "write error, small scene" << "cannot write: File too large";
    QTest::newRow("read-only folder") << "read-only folder" << "cannot write";
    QTest::newRow("two nodes of one name") << "duplicate name" << "two nodes are named \"Twin\"";
    QTest::newRow("node name with a slash") << "slash" << "contains \"/\"";
}

void TestSceneFile::failedSaveKeepsTheExistingFile()
{
    QFETCH(QString, cause);
    QFETCH(QString, what);

    QString error;
    // The scene in memory is the sample while the file on disk holds the base scene, so an
    // overwritten file cannot be mistaken for one that was kept.
    QVERIFY2(OxSceneFile::load(sampleScenePath(), m_scene.data(), &error), qPrintable(error));
    const QString path = tempPath("scene.oxscene");
    const QByteArray existing = kBaseScene;
    QVERIFY(writeFile(path, existing));

    bool saved = true;
    if (cause == "write error, small scene") {
        const QString small = tempPath("small.oxscene");
        QVERIFY(writeFile(small, kBaseScene) && OxSceneFile::load(small, m_scene.data(), &error));
        // Removed again because the check at the end expects scene.oxscene to be the only file in
        // the folder.
        QVERIFY(QFile::remove(small));
        // The scene is small but must still be larger than the 512 bytes allowed below, or the
        // save would succeed.
        QVERIFY(OxSceneFile::write(m_scene.data()).size() > 512);
    }
    if (cause.startsWith("write error")) {
        // The limit covers every file this process writes, so it lives in this block only and is
        // gone before the checks below run.
        FileSizeLimit limit(512);
        QVERIFY(limit.ok());
        saved = OxSceneFile::save(path, m_scene.data(), &error);
    } else if (cause == "read-only folder") {
        // Root may write into a folder whatever its permissions say, so the save would succeed and
        // the row would show nothing.
        if (geteuid() == 0)
            QSKIP("permissions do not stop this user");
        QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        saved = OxSceneFile::save(path, m_scene.data(), &error);
        // Given back at once: QTemporaryDir could not delete what is in the folder without write
        // permission.
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
        // Only contents built aside hold such names: addNode() and setName() refuse them.
        OxSceneContents contents;
        contents.nodes << new OxNode(cause == "slash" ? "Left/Right" : "Twin");
        if (cause == "duplicate name")
            contents.nodes << new OxNode("Twin");
        // Puts the contents in without going through addNode(), so that the name reaches save(),
        // which must refuse it before it touches the file.
        m_scene->replaceContents(contents);
        saved = OxSceneFile::save(path, m_scene.data(), &error);
    }
    QVERIFY(!saved);
    QVERIFY2(error.startsWith(path + ": "), qPrintable(error));
    QVERIFY2(error.contains(what), qPrintable(error));
    QCOMPARE(readFile(path), existing);
    // No temporary file may stay beside the old one, whichever way the save failed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList() << "scene.oxscene");
}

// A full disk read "cannot write: Unknown error"; the failure must name its reason and
// leave the file that was there as it was, with no temporary file beside it.
void TestSceneFile::saveOnAFullDiskKeepsTheExistingFile()
{
    QString error;
    QVERIFY2(OxSceneFile::load(sampleScenePath(), m_scene.data(), &error), qPrintable(error));
    // The tmpfs holds 16 KiB. A smaller sample might fit, and the save would then succeed.
    QVERIFY(OxSceneFile::write(m_scene.data()).size() > 16 * 1024);
    const QString folder = tempPath("small-disk");
    // The folder has to exist before the child starts, as it is the mount point.
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/scene.oxscene";
    // Runs in the child, where a QVERIFY could not report to this process, so each outcome is
    // returned as text. The existing file is written here and not earlier because the tmpfs is
    // mounted over the folder and hides what was in it.
    const ChildRun run = runWithSmallDisk(folder, [this, &path]() -> QByteArray {
        if (!writeFile(path, kBaseScene))
            return "the existing file could not be written";
        QString why;
        if (OxSceneFile::save(path, m_scene.data(), &why))
            return "saved";
        // Hidden files are listed too, since a temporary file could have a name with a leading
        // dot.
        const QStringList left = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
        // Three lines: the message, whether the old file is intact, and the names in the folder.
        // The other two answers are a single line, so the check for three lines below fails on
        // them.
        return why.toUtf8() + '\n' + (readFile(path) == kBaseScene ? "intact" : "damaged") + '\n'
               + left.join(',').toUtf8();
    });
    // Checked before the comparison with 0, so that a system without such namespaces skips the
    // test and does not fail it.
    if (run.code == 3)
        QSKIP("this system gives no user and mount namespace of its own");
    QCOMPARE(run.code, 0);
    const QList<QByteArray> lines = run.answer.split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(QString::fromUtf8(lines.at(0)), path + ": cannot write: No space left on device");
    QCOMPARE(lines.at(1), QByteArray("intact"));
    QCOMPARE(lines.at(2), QByteArray("scene.oxscene"));
}

void TestSceneFile::saveOverWhatIsNoRegularFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a directory") << "directory";
}

// Saving replaced a FIFO (or, in the same way, a device node) with a regular file.
void TestSceneFile::saveOverWhatIsNoRegularFileIsRefused()
{
    QFETCH(QString, kind);
    QVERIFY(loadBase());
    const QString path = tempPath("target.oxscene");
    if (kind == "fifo")
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
        QVERIFY(QDir().mkdir(path));
    QString error;
    QVERIFY(!OxSceneFile::save(path, m_scene.data(), &error));
    QCOMPARE(error, path + ": cannot save: not a regular file");
    // The refusal must also leave the FIFO or the directory in its place, not just return false.
    const QFileInfo after(path);
    QVERIFY(after.exists() && !after.isFile());
    // QDir lists a FIFO only with the System flag. The pattern also catches a temporary file named
    // after the target, hidden or not.
    QCOMPARE(QDir(m_dir->path()).entryList({"target*"}, QDir::AllEntries | QDir::System | QDir::Hidden),
             QStringList() << "target.oxscene");
}

void TestSceneFile::sampleShowsEveryKindOfRow()
{
    // The other tests and the user rely on the bundled sample having something of everything. It
    // is counted through the host, so a kind that is lost from the file is noticed here.
    QString error;
    QVERIFY2(OxSceneFile::load(sampleScenePath(), m_scene.data(), &error), qPrintable(error));

    QList<OxSkeleton*> figures;
    int legacyFigures = 0, plainNodes = 0, propsOnBones = 0, poseControls = 0, morphs = 0, rig = 0, privates = 0,
        aliases = 0, propertyLinks = 0, keyedWithThreeKeys = 0;
    QSet<int> linkTypes;
    QList<const OxNumericProperty*> numerics;
    for (OxNodeIterator it = m_scene->nodeListIterator(); it.hasNext();) {
        OxNode* node = it.next();
        // Asked before OxSkeleton, so that a node which is both counts as a legacy figure and is
        // kept out of figures.
        if (qobject_cast<OxLegacyFigure*>(node))
            ++legacyFigures;
        else if (auto* figure = qobject_cast<OxSkeleton*>(node))
            figures << figure;
        else if (!qobject_cast<OxBone*>(node)) {
            // Neither a figure nor a bone. Those whose parent is a bone are counted a second time
            // in propsOnBones, so plainNodes > propsOnBones below means that at least one stands
            // elsewhere.
            ++plainNodes;
            if (qobject_cast<OxBone*>(node->getNodeParent()))
                ++propsOnBones;
        }
        privates += node->getNumPrivateProperties();
        for (int list = 0; list < 2; ++list) {
            OxPropertyIterator pit = list == 0 ? node->propertyListIterator() : node->privatePropertyListIterator();
            while (pit.hasNext()) {
                const OxProperty* prop = pit.next();
                // A bool added to a number: 1 for a property of a figure whose path starts with
                // /Pose Controls, otherwise 0.
                poseControls += prop->getPath().startsWith("/Pose Controls") && qobject_cast<OxSkeleton*>(node);
                morphs += prop->isMorph();
                rig += prop->isRigProperty();
                aliases += prop->isAlias();
                const auto* numeric = qobject_cast<const OxNumericProperty*>(prop);
                if (!numeric)
                    continue;
                numerics << numeric;
                propertyLinks += numeric->getLinkedProperty() != nullptr;
                for (OxControllerIterator cit = numeric->controllerListIterator(); cit.hasNext();) {
                    const auto* link = qobject_cast<const OxERCLink*>(cit.next());
                    // The sample may hold no controller of another kind, and the lines below use
                    // link unchecked.
                    QVERIFY(link);
                    linkTypes << int(link->getType());
                    keyedWithThreeKeys += link->getType() == OxERCLink::ERCKeyed && link->getNumKeyValues() >= 3;
                }
            }
        }
    }

    QVERIFY(!figures.isEmpty());
    QList<OxBone*> bones;
    figures.first()->getAllBones(bones);
    QVERIFY2(bones.size() >= 20, qPrintable(QString::number(bones.size())));
    int depth = 0;
    for (const OxBone* bone : qAsConst(bones)) {
        int d = 0;
        // Counts the steps from the bone up to its figure: a bone directly below the figure has
        // depth 1, its child 2. The walk also ends at a node without a parent.
        for (const OxNode* n = bone; n && n != figures.first(); n = n->getNodeParent())
            ++d;
        depth = qMax(depth, d);
    }
    QVERIFY2(depth >= 3, qPrintable(QString::number(depth)));
    QVERIFY(poseControls > 0);
    QVERIFY(morphs > 0);
    QVERIFY(rig > 0);
    QVERIFY(privates > 0);
    QVERIFY(aliases > 0);
    QVERIFY(propertyLinks > 0);
    // A set, so seven entries mean that each of the types 0 to 6 occurs at least once.
    QCOMPARE(linkTypes.size(), 7);
    QVERIFY(keyedWithThreeKeys > 0);
    QVERIFY(propsOnBones > 0);
    QVERIFY(plainNodes > propsOnBones);
    QVERIFY(legacyFigures > 0);
    QVERIFY(m_scene->getPrimarySelection());

    // A chain: a property driving one that drives one that drives a fourth.
    std::function<int(const OxNumericProperty*)> longest = [&](const OxNumericProperty* prop) {
        // The number of links on the longest way downstream: for A driving B driving C driving D
        // it is 3 from A and 0 from D. The recursion ends because links that would close a cycle
        // are refused. It is a std::function so that the lambda can call itself by name.
        int best = 0;
        for (OxControllerIterator it = prop->slaveControllerListIterator(); it.hasNext();) {
            if (const auto* driven = qobject_cast<const OxNumericProperty*>(it.next()->getOwner()))
                best = qMax(best, 1 + longest(driven));
        }
        return best;
    };
    int chain = 0;
    for (const OxNumericProperty* prop : qAsConst(numerics))
        chain = qMax(chain, longest(prop));
    QVERIFY2(chain >= 3, qPrintable(QString::number(chain)));
}

void TestSceneFile::unchangedSaveKeepsTheFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("sample") << readFile(sampleScenePath());
    // Written by hand in the order and layout of a save.
    QTest::newRow("one property and one link") << readFile(QStringLiteral(OX_TEST_DATA_DIR "/handwritten.oxscene"));
    // Escapes (a byte order mark too), non-ASCII, exponents, every digit of a double no
    // float holds, int's limits, a brightness the colour name cannot hold.
    QTest::newRow("texts and numbers") << readFile(QStringLiteral(OX_TEST_DATA_DIR "/textsandnumbers.oxscene"));
}

void TestSceneFile::unchangedSaveKeepsTheFile()
{
    QFETCH(QByteArray, text);
    // An empty text would mean that the data file could not be read, and the row has to say so
    // rather than fail later with a message about JSON.
    QVERIFY(!text.isEmpty());
    const QString source = tempPath("source.oxscene");
    QVERIFY(writeFile(source, text));
    QString error;
    QVERIFY2(OxSceneFile::load(source, m_scene.data(), &error), qPrintable(error));
    const QString saved = tempPath("saved.oxscene");
    QVERIFY2(OxSceneFile::save(saved, m_scene.data(), &error), qPrintable(error));
    // The bytes are compared, split into lines so that a failure shows the first line that
    // differs.
    const QList<QByteArray> want = text.split('\n'), got = readFile(saved).split('\n');
    for (int i = 0; i < qMin(want.size(), got.size()); ++i)
        QCOMPARE(got.at(i), want.at(i));
    QCOMPARE(got.size(), want.size());
}

// A file in any order is saved in the format's: each row names a line of the save and the
// fields it holds, in order.
void TestSceneFile::fieldsInTheFormatsOrder_data()
{
    QTest::addColumn<QString>("source");
    // A piece of text that occurs in the object looked for; empty stands for the scene itself.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    const QString everyField = QStringLiteral(OX_TEST_DATA_DIR "/everyfield.oxscene");
    // The fields are given as one text with spaces between them and split here, in the order in
    // which the save must write them.
    const auto row = [&](const char* name, const QString& source, const char* line, const char* fields) {
        QTest::newRow(name) << source << QString::fromUtf8(line) << QString::fromLatin1(fields).split(' ');
    };
    row("scene", everyField, "", "format version playRange nodes links selection");
    row("node", everyField, R"("id": "lThigh")", "id kind label parent figure properties");
    row("node without lists", everyField, R"("id": "Loose")", "id kind parent figure");
    row("node with both lists", everyField, R"("id": "Fig")", "id kind label properties privateProperties");
    row("number", everyField, R"("name": "CTRLBend")", "name label value default min max clamped sensitivity path");
    row("flags", everyField, R"("name": "PHMSmile")", "name label value min max path morph hidden displayNode");
    row("enum", everyField, R"("name": "Style")", "name type value default items");
    row("colour", everyField, R"("name": "Tint")", "name type value default");
    row("alias", everyField, R"("name": "BendAlias")", "name label path rig morph hidden displayNode aliasOf");
    row("linked and keyed", everyField, R"("name": "Sway")", "name value linkedTo keys");
    row("link", everyField, R"("controller": "Fig/Visible")", "controller controlled type scalar keys");
    row("interpolated link", everyField, R"("controller": "Fig/PHMSmile")", "controller controlled type interpolation keys");
    row("link kept with its output", sampleScenePath(), R"("controlled": "Hero/PHMCheeksRaise")",
        "controller controlled type interpolation keys saveWithOutput");
}

void TestSceneFile::fieldsInTheFormatsOrder()
{
    QFETCH(QString, source);
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QString error;
    QVERIFY2(OxSceneFile::load(source, m_scene.data(), &error), qPrintable(error));
    const QString saved = tempPath("saved.oxscene");
    QVERIFY2(OxSceneFile::save(saved, m_scene.data(), &error), qPrintable(error));
    const QString text = QString::fromUtf8(readFile(saved));

    // The object's own text: a line, or a block without the lines of what it holds.
    QString own;
    if (line.isEmpty()) {
        own = text;
    } else {
        // The first place the text occurs in the save, so it has to be specific enough to find the
        // right object first.
        const int at = text.indexOf(line);
        QVERIFY2(at >= 0, qPrintable(line));
        // Back from the found text to the nearest opening brace, which is that of the object
        // itself as long as no nested object stands before the text.
        const int start = text.lastIndexOf('{', at);
        const bool block = text.at(start + 1) == '\n';
        // A node with property lists is written as a block and ends at a brace indented by four
        // spaces; other objects take one line and end with it.
        own = text.mid(start, text.indexOf(block ? QStringLiteral("\n    }") : QStringLiteral("\n"), at) - start);
    }
    // Lines indented this far belong to something nested: four spaces or more for the scene, whose
    // own fields have less, and eight or more inside a node's block. An object on one line starts
    // with its brace and is not affected.
    const int depth = line.isEmpty() ? 4 : 8;
    QStringList keys;
    for (const QString& l : own.split('\n')) {
        if (l.startsWith(QString(depth, ' ')))
            continue;
        // A key is a word in quotes followed by a colon and a space, so texts that stand as values
        // are passed over.
        for (auto it = QRegularExpression(QStringLiteral("\"(\\w+)\": ")).globalMatch(l); it.hasNext();)
            keys << it.next().captured(1);
    }
    QCOMPARE(keys, fields);
}

// The evaluation, the explanation and the cycle test once recursed along links: 80,000 of
// them overflowed the stack, and a chain listed downstream first loaded in quadratic time.
void TestSceneFile::longLinkChainLoadsEvaluatesAndSaves_data()
{
    QTest::addColumn<bool>("downstreamFirst");
    QTest::newRow("upstream first") << false;
    QTest::newRow("downstream first") << true;
}

void TestSceneFile::longLinkChainLoadsEvaluatesAndSaves()
{
    QFETCH(bool, downstreamFirst);
    // Properties p0 to p80000, one more than there are links.
    const int links = 80000;
    const QString path = tempPath("chain.oxscene");
    QVERIFY(writeFile(path, linkChainScene(links, downstreamFirst)));
    QString error;
    QVERIFY2(OxSceneFile::load(path, m_scene.data(), &error), qPrintable(error));

    OxNode* node = m_scene->findNode("N");
    QVERIFY(node);
    auto prop = [node](int i) {
        return qobject_cast<OxNumericProperty*>(node->findProperty(QStringLiteral("p%1").arg(i)));
    };
    QVERIFY(prop(links));
    // Each link adds 1 along the chain, so property i has the value i + 1: 80,001 at the end and
    // 40,001 in the middle.
    QCOMPARE(prop(links)->getValue(), double(links + 1));
    QCOMPARE(prop(links / 2)->getValue(), double(links / 2 + 1));

    // The explanation reads the same evaluation, from the cold end too.
    OxNumericProperty::invalidateValues();
    const OxValueExplanation e = OxValueExplainer::explain(prop(links));
    // The explanation lists the links into this property only, not the whole chain above it: one
    // term, whose input is the neighbour's value of 80,000.
    QCOMPARE(e.terms.size(), 1);
    QCOMPARE(e.terms.at(0).input, double(links));
    QCOMPARE(e.value, double(links + 1));

    // Closing the chain into a ring is refused, from either end.
    QVERIFY(OxERCLink::testCircularLink(prop(links), prop(0)));
    // The refusal must also hold where links are made, which gives null. The test after it goes
    // along the chain, from the first property to the last, and that closes no cycle.
    QVERIFY(!OxERCLink::createErcLinkOfType(prop(links), prop(0), OxERCLink::ERCAdd, -1));
    QVERIFY(!OxERCLink::testCircularLink(prop(0), prop(links)));

    const QString saved = tempPath("saved.oxscene");
    QVERIFY2(OxSceneFile::save(saved, m_scene.data(), &error), qPrintable(error));
    OxScene again;
    QVERIFY2(OxSceneFile::load(saved, &again, &error), qPrintable(error));
    // A longer way through the file: the saved chain is loaded into a second scene and has to
    // evaluate to the same end value.
    auto* end = qobject_cast<OxNumericProperty*>(again.findNode("N")->findProperty(QStringLiteral("p%1").arg(links)));
    QVERIFY(end);
    QCOMPARE(end->getValue(), double(links + 1));
}

// The moc output is included after this line because the class with Q_OBJECT is defined in this
// .cpp and no header exists that moc could read it from.
QTEST_MAIN(TestSceneFile)
#include "tst_scenefile.moc"
