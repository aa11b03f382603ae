// Reads printouts back: the pages of a PDF file, their texts (pdftotext) and
// their pictures (pdftoppm), as a person would see the printed sheets.
#pragma once
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>

// The text of page `page` (from 1), or of every page when 0, in reading order.
inline std::string PdfText(const std::string& pdf, int page = 0) {
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << QString::fromStdString(pdf) << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
}

// The count of pages, 0 when the file is no PDF.
inline int PdfPages(const std::string& pdf) {
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(pdf)});
    p.waitForFinished(60000);
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Page `page` (from 1) drawn at `dpi`; written to `png` as well when given.
inline QImage PdfPage(const std::string& pdf, int page, int dpi, const std::string& png = "") {
    QTemporaryDir dir;
    const QString base = dir.filePath("page");
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                         "-singlefile", QString::fromStdString(pdf), base});
    p.waitForFinished(120000);
    QImage image(base + ".png");
    if (!png.empty() && !image.isNull()) image.save(QString::fromStdString(png));
    return image;
}

// The share of the picture's pixels near `colour` (each channel within 40).
inline double ShareOfColour(const QImage& image, QColor colour) {
    if (image.isNull()) return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    long near = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (std::abs(qRed(line[x]) - colour.red()) < 40 && std::abs(qGreen(line[x]) - colour.green()) < 40 &&
                std::abs(qBlue(line[x]) - colour.blue()) < 40)
                ++near;
    }
    return double(near) / (double(rgb.width()) * rgb.height());
}
