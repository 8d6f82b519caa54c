// SPDX-License-Identifier: MIT
#include "dialogs/descriptionpage.h"

#include <QStringEncoder>

#include "core/language.h"

namespace {

// Two versions of the description, English first and Russian second, picked by uiText with the
// page's language; the markup is inserted into the page as is and rendered.
constexpr CatalogueText Description = {
    "The program merges the source images in <B><I>horizontally</I></B> or in "
    "<B><I>vertically</I></B>.<UL> <LI>When <B><I>combining</I></B> the original images across - "
    "the <FONT COLOR=fuchsia>maximum height</FONT> of the resulting image is equal to the "
    "<FONT COLOR=maroon>minimum height of the initial images</FONT>.<LI>When combining the "
    "original image vertically - <FONT COLOR=fuchsia>maximum width</FONT> of the resulting image "
    "is equal to the <FONT COLOR=maroon>minimum width of the initial images</FONT>.</UL><TABLE>"
    "<TR><TD valign=top><FONT SIZE=+1 COLOR=navy><B>Note</B></FONT></TD><TD></TD><TD>The user has "
    "the possibility to change the size of the resulting image.<BR>User can also change the size "
    "of a single image.</TD></TR><TR><TD valign=top><FONT SIZE=+1 COLOR=blue><B>Bonus</B></FONT>"
    "</TD><TD></TD><TD>Calculator to calculate the image size for printing.</TD></TR></TABLE>",
    "Программа объединяет исходные изображения <B><I>по горизонтали</I></B> или "
    "<B><I>по вертикали</I></B>.<UL> <LI>При <B><I>объединении</I></B> исходных изображений по "
    "горизонтали - <FONT COLOR=fuchsia>максимальная высота</FONT> результирующего изображения "
    "равна <FONT COLOR=maroon>минимальной высоте исходных изображений</FONT>.<LI>При объединении "
    "исходных изображений по вертикали - <FONT COLOR=fuchsia>максимальная ширина</FONT> "
    "результирующего изображения равна <FONT COLOR=maroon>минимальной ширине исходных "
    "изображений</FONT>.</UL><TABLE><TR><TD valign=top><FONT SIZE=+1 COLOR=navy><B>Примечание</B>"
    "</FONT></TD><TD></TD><TD>Пользователь имеет возможность изменить размер результирующего "
    "изображения.<BR>Пользователь также может изменить размер отдельного изображения.</TD></TR>"
    "<TR><TD valign=top><FONT SIZE=+1 COLOR=blue><B>Бонус</B></FONT></TD><TD></TD><TD>Калькулятор "
    "для расчета размера изображения при печати.</TD></TR></TABLE>"};

} // namespace

QByteArray buildDescriptionPage(const QString &picturePath, const QString &programTitle,
                                std::uint8_t language)
{
    // Page layout: a header with the code-page meta tag, one table row holding the 32 by 32 emblem
    // and the title in large maroon bold, then the description and the closing tags.
    const QString page =
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\"><HTML>"
                       "<HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=windows-1251\"></HEAD><BODY text=blue bgcolor=\"#FFFFE1\"><TABLE>"
                       "<TR><TD><IMG SRC=\"") +
        picturePath.toHtmlEscaped() +
        QStringLiteral("\" WIDTH=\"32\" HEIGHT=\"32\" BORDER=\"0\"></TD>"
                       "<TD> <FONT SIZE=\"+3\" COLOR=\"maroon\"><B>") +
        programTitle + QStringLiteral("</B></FONT></TD></TR></TABLE>") +
        uiText(Description, language) + QStringLiteral("</BODY></HTML>");
    // Encoding to windows-1251 makes the bytes agree with the meta tag; the Cyrillic letters of
    // the Russian text have single-byte codes there.
    QStringEncoder encoder("windows-1251");
    // If the codec is unavailable, Latin-1 is used instead; characters outside Latin-1, such as
    // the Cyrillic text, cannot be kept on this path.
    if (!encoder.isValid())
        return page.toLatin1();
    return encoder.encode(page);
}
