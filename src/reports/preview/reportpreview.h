#pragma once

#include "preparedreport.h"

#include <QDialog>
#include <QList>

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace Rapor {

class PageView;

// The preview window of a prepared report: page navigation, zoom, find,
// print with page setup, export, save and load of prepared reports, and
// editing a text on a page before printing. Every command that asks for a
// file has a twin that takes the file name, for tests and callers.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    enum class ZoomMode
    {
        Fixed,
        PageWidth,
        WholePage
    };
    enum class ExportFormat
    {
        Pdf,
        Html,
        Rtf,
        SpreadsheetXml,
        Png,
        Xlsx
    };

    explicit ReportPreview(const PreparedReport &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport &report() const { return m_report; }
    int currentPage() const { return m_page; }
    int pageCount() const { return int(m_report.pages.size()); }
    double zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_zoomMode; }

    void setPage(int page);
    void nextPage() { setPage(m_page + 1); }
    void previousPage() { setPage(m_page - 1); }
    void firstPage() { setPage(0); }
    void lastPage() { setPage(pageCount() - 1); }

    void setZoom(double zoom); // 1.0 = 100 %
    void zoomIn();
    void zoomOut();
    void fitPageWidth();
    void fitWholePage();

    // Finds the next page (from the current one, wrapping) with a text that
    // contains |text|, shows it and marks its hits. Returns the number of hits
    // on the page shown; 0 when the text is nowhere.
    int find(const QString &text);
    QList<int> highlighted() const { return m_hits; }

    // Replaces the text of item |index| on |page| (a prepared page, not the template).
    bool setItemText(int page, int index, const QString &text);
    // Index of the text item under a point of the page (millimetres), or -1.
    int itemAt(int page, const QPointF &mm) const;

    bool exportTo(ExportFormat format, const QString &path, QString *error = nullptr);
    bool saveTo(const QString &path, QString *error = nullptr);
    bool loadFrom(const QString &path, QString *error = nullptr);
    // Prints every page on |printer| as set up.
    bool printOn(QPrinter *printer);

    QPrinter *printer();

    // The name an export is offered under, without extension ("F003 Senetler").
    void setDocumentName(const QString &name) { m_documentName = name; }
    QString documentName() const { return m_documentName; }
    // The file an export in |format| is offered as: the document name with the
    // format's extension, in the user's documents folder.
    QString suggestedExportPath(ExportFormat format) const;

    // Complaints of the layout (bad expressions, unknown fields), shown under the tool bar.
    void setMessages(const QStringList &messages);
    QStringList messages() const { return m_messages; }

public slots:
    void print();     // printer dialog, default printer preselected
    void startFind(); // puts the cursor in the find box
    void pageSetup(); // page setup dialog
    void exportAs(ExportFormat format);
    void save();
    void load();
    void editAt(const QPointF &mm); // asks for the new text of the item there

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Ctrl and the mouse wheel over the page zoom.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    void refresh();
    void applyZoomMode();

    PreparedReport m_report;
    int m_page = 0;
    double m_zoom = 1.0;
    ZoomMode m_zoomMode = ZoomMode::Fixed;
    QString m_findText;
    QList<int> m_hits;
    QPrinter *m_printer = nullptr;
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QLabel *m_messageLabel = nullptr;
    QStringList m_messages;
    QString m_documentName;
};

} // namespace Rapor
