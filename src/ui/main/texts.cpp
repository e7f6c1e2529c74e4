// The start text and the help text. Both are built afresh at each call from the shared line end
// and version, and each goes out in a single print.

#include "module1.h"
#include "module1strings.h"
#include "release.h"

namespace Module1 {

namespace {
// Both texts use this heading, and its leading spaces print as they stand.
const QString Title = QStringLiteral("               KESTRUNE");
}

// The Update window reads `version` and `websource`, so this must run before it opens. The main
// window's opening calls it for that reason.
void about0() {
    // The update check compares this text byte by byte with the online version file, so both must
    // be written in the same form.
    version = QString::fromUtf8(release::VersionText);
    // The trailing slash is needed because the update code appends file names to this folder: the
    // version file and the archive named after the program.
    websource =
        QStringLiteral("https://") + QLatin1String(WebHost) + QStringLiteral("/classes/programs/");

    // The whole text is built first so that one Print inserts it at the insertion point as a
    // single block.
    QString text;
    text += QStringLiteral("  Version ") + version + CR;
    text += CR;
    text += Title + CR;
    text += CR;
    // The three literals form one paragraph with a single line end, so the results area wraps it
    // as one line.
    text += QStringLiteral("  Combinations of C, H, N, and O for a unit mass, exact mass of that "
                           "composition, ") +
            QStringLiteral("% relative intensity of M+1 and M+2 peaks, and number of rings and "
                           "double bonds. ") +
            QStringLiteral("(The latter indicates how many pairs of hydrogen atoms are missing "
                           "from a saturated molecule).") +
            CR;
    text += CR;
    text += QStringLiteral("  Enter a mass, then run to see the results.") + CR;
    text += QStringLiteral("  Apply the 'nitrogen rule' to only list parent peaks or "
                           "rearrangement fragments.") +
            CR;
    text += QStringLiteral("  Use 'additional elements' to include elements other than C, H, N, "
                           "and O.") +
            CR;
    text += QStringLiteral("  The print command in the file menu prints this text box.") + CR;
    text += CR;
    // Print adds its own character 13 after the text's final blank line.
    Print(text);
}

void about() {
    const QString paragraphs[] = {
        QStringLiteral("  This program is designed to aid in the analysis of a mass spectrum "
                       "(a list of molecular fragment weights and their relative intensities). "
                       "For example, consider the mass spectrum of acetone, CH3COCH3.  There "
                       "will be a parent peak at mass 58 since the molecular weight of acetone "
                       "is 58.  Due to the isotopic abundance of C-13 and H-2, there will also "
                       "be smaller peaks with relative intensity 3.49% at 59 and 0.25% at 60. "
                       "These M+1 and M+2 isotope peaks allow distinguishing C3H6O from the "
                       "other 11 possible valid formulas with molecular weight 58."),
        QStringLiteral("  KESTRUNE will accept input of a molecular mass and report "
                       "all the chemically valid combinations of C, H, N, and O that have that "
                       "molecular weight.  The program lists all combinations that satisfy "
                       "Lewis dot theory for a molecule or simple fragment (CH4 is valid, CH3- "
                       "is valid as a fragment, but -CH2- is not valid).  Invoking 'the nitrogen "
                       "rule' limits "
                       "the listing to whole molecule combinations.  The program also reports "
                       "(under the heading of RDB) the number of rings and/or double bonds "
                       "necessary to make the formula valid.  This is sometimes called the "
                       "'index of hydrogen deficiency' since it is the number of pairs of "
                       "hydrogen missing from a fully saturated molecule.  For example, "
                       "acetone has RDB=1, cyclohexane has RDB=1, and benzene has RDB=4.  Half "
                       "integral RDB values indicate a fragment such as CH3-."),
        QStringLiteral("  Users also have the option of including set numbers of other atoms "
                       "such as F, Cl, S, etc.  Most elements likely in organic compounds are "
                       "available.  Additional elements may be added by the user."),
        QStringLiteral("  Some expensive mass spectrometers measure masses to fractions of "
                       "a unit.  Since isotopes do not have integral masses, a high resolution "
                       "mass determination can also be used to distinguish between "
                       "combinations of elements that add to a given unit mass.  The program "
                       "lists exact masses with each formula."),
    };

    // The leading line end starts the heading on a fresh line below whatever the area already
    // holds at the insertion point.
    QString text = CR + Title + CR + CR;
    // Each paragraph ends with one line end and no blank line between paragraphs; Print adds a
    // character 13 after the last one.
    for (const QString &paragraph : paragraphs)
        text += paragraph + CR;
    Print(text);
}

} // namespace Module1
