// The scripts of the language names and texts beyond Latin are drawn as
// letters: laid out with the application's font, every glyph of each sample
// comes from some installed font (fontconfig's fallback included), none is
// the empty box a font gives for a character it lacks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGlyphRun>
#include <QTextLayout>

namespace {

struct Sample {
    const char* script;
    const char* text;
};

// Glyph index 0 is the font's "missing character" box.
int MissingGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes()) missing += glyph == 0;
    return missing;
}

}  // namespace

TEST(ScriptGlyphs, EveryScriptOfTheLanguageTableIsDrawnAsLetters) {
    const Sample samples[] = {
        {"Chinese", "中國的 帳戶"},     {"Japanese", "日本人 勘定 ひらがな カタカナ"},
        {"Korean", "한국의 계정"},       {"Devanagari", "हिंदी खाते"},
        {"Thai", "ภาษาไทย บัญชี"},       {"Arabic", "العربية الحسابات"},
        {"Hebrew", "עברית חשבונות"},     {"Persian", "فارسی حساب‌ها"},
        {"Armenian", "հայերեն հաշիվներ"}, {"Greek", "ελληνικά λογαριασμοί"},
        {"Cyrillic", "русский български српски Український"},
        {"Latin with marks", "čeština Việt Türk Français"},
    };
    const QFont font = QApplication::font();
    // The count itself: a code point no font has is a box.
    ASSERT_GT(MissingGlyphs(QString(QChar(0x0378)), font), 0);
    for (const auto& s : samples) EXPECT_EQ(MissingGlyphs(QString::fromUtf8(s.text), font), 0) << s.script;
}
