// A plug-in library for the tests. Built three ways: whole; with OX_TEST_SDK_MAJOR set to
// another SDK major version; with OX_TEST_NO_ENTRY_POINTS, exporting nothing the host
// looks for.

#include "testplugin.h"

#include "oxactionmgr.h"
#include "oxclassfactory.h"
#include "oxguid.h"
#include "oxplugin.h"
#include "oxversion.h"

#include <QListWidget>
#include <QVBoxLayout>

// Provides a pane, an action and a menu, each behind a factory, for a host that loads this library
// at run time. The host asks getSDKVersion() which SDK the library reports and takes the factories
// from the object returned by getPluginDefinition(). With OX_TEST_NO_ENTRY_POINTS both functions
// and the factories are compiled out, and one unrelated export remains.
int OxTestPane::instances = 0;

OxTestPane::OxTestPane(QWidget* parent) : OxPane(QStringLiteral("Test Pane"), parent)
{
    ++instances;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("TestPaneList"));
    m_list->addItems({ QStringLiteral("alpha"), QStringLiteral("beta") });
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

void OxTestPane::showEvent(QShowEvent* event)
{
    ++m_shows;
    OxPane::showEvent(event);
}

OxTestToolAction::OxTestToolAction(QObject* parent)
    : OxAction(QStringLiteral("Test Tool..."), QStringLiteral("Runs the test tool."), parent)
{
    setObjectName(QStringLiteral("OxTestToolAction"));
}

QString OxTestToolAction::getActionGroup() const
{
    return QStringLiteral("Test Tools");
}

void OxTestToolAction::executeAction()
{
    ++m_runs;
}

OxTestContextMenu::OxTestContextMenu(QObject* parent)
    : OxPersistentMenu(QStringLiteral("TestContextMenu"), parent)
{
    setLabel(QStringLiteral("Test Context"));
    // The menu holds the action by object name, so this text must match the name set in
    // OxTestToolAction's constructor.
    getActionMenu()->insertAction(QStringLiteral("OxTestToolAction"));
}

#ifndef OX_TEST_NO_ENTRY_POINTS

#ifndef OX_TEST_SDK_MAJOR
#define OX_TEST_SDK_MAJOR OX_SDK_VERSION_MAJOR
#endif

namespace {

// T needs its own Q_OBJECT, since otherwise staticMetaObject would be the base class's, and a
// constructor callable without arguments.
template <class T>
class Factory : public OxClassFactory
{
public:
    explicit Factory(const char* classId)
        : OxClassFactory(&T::staticMetaObject, OxGuid::fromString(QString::fromLatin1(classId))) {}
    QObject* createInstance() override { return new T(); }
};

struct Definition
{
    // The ids are written in upper case, in lower case and in braces, forms that
    // OxGuid::fromString() accepts alike. The body passes on addresses of sibling members, so a
    // Definition has to stay where it was built.
    Definition()
        : plugin(QStringLiteral("Test Plug-in"), QString(), QString(), 0, 0, 0, 0),
          pane("6B0F3C1E-2D4A-4E5B-9C7D-8E9FA0B1C2D3"),
          action("7c1e2d3f-4a5b-4c6d-8e9f-a0b1c2d3e4f5"),
          menu("{8D2F3E4A-5B6C-4D7E-9FA0-B1C2D3E4F5A6}")
    {
        plugin.setAuthor(QStringLiteral("Tests"));
        plugin.setVersion(2, 3, 4, 5);
        plugin.setDescription(QStringLiteral("A plug-in for the host tests."));
        plugin.addClassFactory(&pane);
        plugin.addClassFactory(&action);
        plugin.addClassFactory(&menu);
    }

    OxPlugin plugin;
    Factory<OxTestPane> pane;
    Factory<OxTestToolAction> action;
    Factory<OxTestContextMenu> menu;
};

Definition& definition()
{
    // Built on the first call; later calls return the same object, so the pointer given to the
    // host stays good while the library is loaded.
    static Definition d;
    return d;
}

} // namespace

OX_PLUGIN_EXPORT OxVersion getSDKVersion()
{
    return OxVersion(OX_TEST_SDK_MAJOR, OX_SDK_VERSION_MINOR, 0, 1);
}

OX_PLUGIN_EXPORT OxPlugin* getPluginDefinition()
{
    return &definition().plugin;
}

#else

extern "C" Q_DECL_EXPORT int oxTestUnrelatedFunction()
{
    return 42;
}

#endif
