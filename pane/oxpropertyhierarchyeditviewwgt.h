#pragma once

#include <QWidget>

class OxFilterNavigationBar;
class OxProperty;
class OxPropertyHierarchyEditView;
class QSettings;

// The pane's body: the host's filter bar above the hierarchy view. It carries the view's
// refresh requests up to the pane and the pane's refresh calls down to the model; it
// decides nothing about refreshing itself.
class OxPropertyHierarchyEditViewWgt : public QWidget
{
    Q_OBJECT
public:
    explicit OxPropertyHierarchyEditViewWgt(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~OxPropertyHierarchyEditViewWgt() override;

    OxFilterNavigationBar* getFilterBar() const;
    OxPropertyHierarchyEditView* getView() const;

    // Handed on unchanged to the view's hierarchy model.
    void rebuild(bool full, bool process);
    void processUpdate();

    // Column widths and the filter, kept by the pane between runs of the program. A
    // state that does not fit (another version's) is ignored.
    void saveSettings(QSettings& settings) const;
    void restoreSettings(const QSettings& settings);

signals:
    void needRebuild();
    void needFullRebuild();
    void needProcessUpdate();

public slots:
    void jumpToProperty(OxProperty* prop);
    bool canJumpToProperty(OxProperty* prop);
    void expandAll();
    void expandSelected(bool recurse);
    void expandSelected();
    void closeAll();
    void closeSelected(bool recurse);
    void closeSelected();

protected slots:
    void filterCriteriaChanged(const QString& filter);
    void filterCriteriaCleared();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setUpColumns();
    void fitColumns();
    void showFilterState();
    void applyMargins();

    struct Private;
    Private* d;  // Owned.
};
