// Another program's text, for trying by hand (under Xvfb, with xdotool) the ways a text
// reaches the program's boxes from outside: it holds TEXT on the clipboard and as the X11
// selection (what Paste, Shift+Insert and a middle click take), and a small window showing
// it starts a drag of TEXT when the mouse is pressed on it (what a drop brings). "\n" in
// TEXT stands for a line break. Not installed and not a feature of the program.
//
//   kova_text_source [--at X,Y] TEXT
//
// The window stands at X,Y of the screen (default 0,0). The program runs until it is
// ended, so that the clipboard keeps the text.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringList>
#include <cstdio>

namespace {

class Source final : public QLabel {
public:
    explicit Source(const QString& text) : text_(text) {
        setText(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\u21b5")));
        setMargin(12);
        setStyleSheet(QStringLiteral("background: #ffe8a0; border: 1px solid #806000;"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(text_);
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        std::printf("drag ended: %d\n", static_cast<int>(done));
        std::fflush(stdout);
    }

private:
    QString text_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QPoint at(0, 0);
    if (args.size() >= 2 && args.front() == QLatin1String("--at")) {
        const QStringList xy = args.at(1).split(QLatin1Char(','));
        if (xy.size() == 2) at = QPoint(xy[0].toInt(), xy[1].toInt());
        args = args.mid(2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: kova_text_source [--at X,Y] TEXT\n");
        return 1;
    }
    const QString text = QString(args.front()).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(text, QClipboard::Selection);
    Source source(text);
    source.setWindowTitle(QStringLiteral("Text source"));
    source.move(at);
    source.show();
    return app.exec();
}
