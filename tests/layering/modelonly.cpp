// A program linked with the model and oxcore alone: that it links shows the model needs
// nothing above it; that it runs shows what rows do while no view has installed hooks.

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertylistdrag.h"
#include "oxscene.h"
#include "oxstyle.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "modelonly: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(new OxStyle);
    new OxScene(&app);
    auto* node = new OxNode(QStringLiteral("Hero"));
    oxScene->addNode(node);
    auto* smile = new OxFloatProperty(QStringLiteral("CTRLSmile"));
    node->addProperty(smile);
    auto* sword = new OxNode(QStringLiteral("Sword"));
    oxScene->addNode(sword);
    auto* blade = new OxFloatProperty(QStringLiteral("Blade"));
    sword->addProperty(blade);
    oxScene->setSelection({node});

    OxPropertyHierarchyEditViewModel model;
    model.rebuild(true, false);
    check(model.rowCount() == 1, "the selected node has no row");
    const QModelIndex nodeRow = model.index(0, 0);
    check(model.data(nodeRow).toString() == QLatin1String("Hero"), "the node row reads otherwise");
    check(model.rowCount(nodeRow) > 0, "the node row has no children");

    // Without the view's hooks the node row takes no drop, and says so.
    OxPropertyListDrag drag({blade});
    check(!model.dropMimeData(&drag, Qt::CopyAction, -1, -1, nodeRow),
          "a drop without the view's hooks was reported as done");
    check(node->getNumProperties() == 1, "a drop without the view's hooks changed the node");
    OxPEHierarchyViewItem* item = model.itemFromIndex(nodeRow);
    QWidget parent;
    check(item && !item->createEditor(&parent), "a row made an editor without the view's hooks");
    return failures == 0 ? 0 : 1;
}
