#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The 8-bit code page of the game's text files: Windows Western (1252). Each
// byte is one character both ways. Bytes 0x80 to 0x9F are that page's curly
// quotes, dashes, "€" and so on; the five it leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so
// every byte of a file survives a read and a write unchanged.
class CodePage {
public:
    static QString ToUnicode(QByteArrayView bytes);
    // Characters the page cannot hold become "?": callers that take text
    // from the user ask Unencodable first and say so.
    static QByteArray FromUnicode(QStringView text);
    static bool CanHold(char16_t c);
    // The characters of text the page cannot hold, each once, in the order
    // they first appear; a pair of surrogates counts as one character.
    static QString Unencodable(QStringView text);
};
