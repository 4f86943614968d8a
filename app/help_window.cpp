#include "help_window.h"

#include "guide_document.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextFragment>
#include <QImage>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

class HelpWindow : public QDialog {
public:
    HelpWindow() {
        setObjectName(QStringLiteral("guide"));
        setWindowTitle(QStringLiteral("Руководство"));
        setAttribute(Qt::WA_DeleteOnClose);
        browser_ = new QTextBrowser(this);
        browser_->setObjectName(QStringLiteral("guideText"));
        browser_->setOpenLinks(true);
        browser_->setOpenExternalLinks(false);
        browser_->setSearchPaths({QStringLiteral(":/guide")});
        QFile source(QStringLiteral(":/guide/guide.md"));
        source.open(QIODevice::ReadOnly);
        // The guide of the system the program runs on.
        guide::FillDocument(*browser_->document(),
                            guide::ReadSource(guide::ForSystem(QString::fromUtf8(source.readAll()),
                                                               QStringLiteral(FPLOGO_GUIDE_SYSTEM))));
        // Links inside the guide ("#files") go to their heading.
        connect(browser_, &QTextBrowser::anchorClicked, this,
                [this](const QUrl& link) { browser_->scrollToAnchor(link.fragment()); });
        browser_->setOpenLinks(false);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(browser_);
        browser_->viewport()->installEventFilter(this);
        resize(760, 620);
    }

protected:
    // The text's room is known once its viewport has its size.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == browser_->viewport() && event->type() == QEvent::Resize) FitPictures();
        return QDialog::eventFilter(watched, event);
    }

public:
    void Show(const QString& anchor, const QString& find) {
        browser_->scrollToAnchor(anchor);
        if (!find.isEmpty()) Select(anchor, find);
    }

private:
    void Select(const QString& anchor, const QString& find) {
        QTextDocument* document = browser_->document();
        const int from = std::max(0, guide::AnchorPosition(*document, anchor));
        // A message's own numbers and names differ from the guide's example:
        // the longest beginning of its first line that the guide holds.
        QString wanted = find.section(QLatin1Char('\n'), 0, 0).trimmed();
        while (wanted.size() >= 8) {
            const QTextCursor found = document->find(wanted, from, QTextDocument::FindCaseSensitively);
            if (!found.isNull()) {
                browser_->setTextCursor(found);
                ShowFromTop(found);
                return;
            }
            const qsizetype cut = wanted.lastIndexOf(QLatin1Char(' '));
            if (cut <= 0) break;
            wanted.truncate(cut);
        }
    }

    // The found text's line near the window's top, so that its row shows
    // whole, the explanation beside and below it included (left to
    // ensureCursorVisible it would sit at the bottom edge, the rest cut off).
    void ShowFromTop(const QTextCursor& found) {
        QScrollBar* bar = browser_->verticalScrollBar();
        const int margin = browser_->fontMetrics().height();
        bar->setValue(bar->value() + browser_->cursorRect(found).top() - margin);
    }

    // Each picture at most as wide as the text beside it, so that it shows
    // whole (the preparation dialog's is wider than the window opens);
    // smaller ones keep their own size.
    void FitPictures() {
        QTextDocument* document = browser_->document();
        // The guide is longer than the window: room is left for the scroll
        // bar that comes, when it is not there yet.
        const int bar = browser_->verticalScrollBar()->isVisible()
                            ? 0
                            : browser_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, browser_);
        const int room = browser_->viewport()->width() - bar - 2 * static_cast<int>(document->documentMargin()) - 4;
        if (room <= 0) return;
        struct Fitted {
            int at, length;
            QTextImageFormat format;
        };
        std::vector<Fitted> changes;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
                const QTextFragment fragment = part.fragment();
                if (!fragment.charFormat().isImageFormat()) continue;
                QTextImageFormat image = fragment.charFormat().toImageFormat();
                const QSize natural = QImage(QStringLiteral(":/guide/") + image.name()).size();
                if (natural.isEmpty()) continue;
                const int width = std::min(natural.width(), room);
                if (qRound(image.width()) == width) continue;
                image.setWidth(width);
                image.setHeight(static_cast<qreal>(natural.height()) * width / natural.width());
                changes.push_back({fragment.position(), fragment.length(), image});
            }
        for (const Fitted& change : changes) {
            QTextCursor cursor(document);
            cursor.setPosition(change.at);
            cursor.setPosition(change.at + change.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(change.format);
        }
    }

    QTextBrowser* browser_;
};

QPointer<HelpWindow>& OpenWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

// Where F1 takes the operator for the window in front.
struct Place {
    QString anchor;
    QString find;
};

Place PlaceFor(QWidget* front) {
    if (auto* box = qobject_cast<QMessageBox*>(front)) return {QStringLiteral("messages"), box->text()};
    const QString name = front ? front->objectName() : QString();
    if (name == QLatin1String("prepare")) return {QStringLiteral("prepare"), {}};
    if (name == QLatin1String("textLogo")) return {QStringLiteral("text"), {}};
    if (name == QLatin1String("progress")) return {QStringLiteral("programming"), {}};
    return {QStringLiteral("top"), {}};
}

class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is tested before the cast, which holds only for key events. Qt offers a key
        // press to the window object as well as to the widget; passing over non-widgets keeps one
        // press from being handled twice.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
            !watched->isWidgetType())
            return false;
        QWidget* front = QApplication::activeModalWidget();
        if (!front) front = QApplication::activeWindow();
        // F1 in the guide itself is swallowed, so the reader does not lose the place.
        if (front && front == OpenWindow().data()) return true;
        const Place place = PlaceFor(front);
        ShowGuide(place.anchor, place.find);
        return true;
    }
};

}  // namespace

void ShowGuide(const QString& anchor, const QString& find) {
    QPointer<HelpWindow>& window = OpenWindow();
    if (!window) window = new HelpWindow;
    // Over a dialog that waits for an answer, the guide must take input too.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modality = modal && modal != window ? Qt::ApplicationModal : Qt::NonModal;
    if (window->windowModality() != modality) {
        window->hide();  // a shown window keeps the modality it was shown with
        window->setWindowModality(modality);
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->Show(anchor, find);
}

// The application object must exist already. The filter is a child of `owner` and stops working
// when that is destroyed.
void InstallHelpKey(QObject* owner) { QApplication::instance()->installEventFilter(new HelpKey(owner)); }
