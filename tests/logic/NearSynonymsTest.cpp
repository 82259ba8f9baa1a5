// The table of near-synonym groups as read, and the groups the 復習 overview gives each row.
#include <gtest/gtest.h>

#include "core/NearSynonyms.h"
#include "core/ReviewOverview.h"

namespace {

TEST(NearSynonyms, TheTableReadsOneGroupALineSkippingCommentsBlanksAndEmptyFields) {
    const QByteArray text =
        "# groups\n"
        "\n"
        "佳人薄命\t美人薄命\n"
        "   \n"
        "\t\r\n"
        "　\n"  // an ideographic space alone
        "#恐々謹言\t恐惶謹言\n"
        "一意専心\t無二無三\t一心不乱\r\n"
        "万世不易\t\t万代不易\t\n"
        "古今無双";  // the last line without its newline
    // The parser still returns a one-idiom line as a list of one; it is NearSynonymGroups that
    // gives such an idiom no group. 万世不易's line splits at its tabs into four fields, two of them
    // empty, and two come out. The \r of a CRLF line must not stay on 一心不乱.
    EXPECT_EQ(ParseNearSynonymGroups(text), (QList<QStringList>{{"佳人薄命", "美人薄命"},
                                                                 {"一意専心", "無二無三", "一心不乱"},
                                                                 {"万世不易", "万代不易"},
                                                                 {"古今無双"}}));
    EXPECT_TRUE(ParseNearSynonymGroups("").isEmpty());
}

TEST(NearSynonyms, EachIdiomNamesTheOthersOfItsGroupInTheTablesOrder) {
    // The fourth line loses 無二無三 to the first group, which leaves 古今無類 alone there. That must not
    // use 古今無類 up: the fifth line can still pair it with 古今独歩.
    const NearSynonymGroups groups({{"一意専心", "無二無三", "一心不乱"},
                                    {"古今無双"},                       // alone: no group
                                    {"佳人薄命", "美人薄命", "佳人薄命"},  // named twice: once
                                    {"無二無三", "古今無類"},             // already grouped: stays in its first
                                    {"古今無類", "古今独歩"}});
    struct Case {
        const char* idiom;
        QStringList others;
    };
    for (const Case& c : {Case{"一意専心", {"無二無三", "一心不乱"}}, Case{"無二無三", {"一意専心", "一心不乱"}},
                          Case{"一心不乱", {"一意専心", "無二無三"}}, Case{"佳人薄命", {"美人薄命"}},
                          Case{"美人薄命", {"佳人薄命"}}, Case{"古今無双", {}}, Case{"古今無類", {"古今独歩"}},
                          Case{"以心伝心", {}}}) {
        SCOPED_TRACE(c.idiom);
        EXPECT_EQ(groups.OthersOf(QString::fromUtf8(c.idiom)), c.others);
    }
    // Group numbers are compared with each other and not with fixed values, so the numbering may
    // change; -1 for an idiom without a group is the one value callers can count on.
    EXPECT_EQ(groups.GroupOf(QStringLiteral("一意専心")), groups.GroupOf(QStringLiteral("一心不乱")));
    EXPECT_NE(groups.GroupOf(QStringLiteral("一意専心")), groups.GroupOf(QStringLiteral("佳人薄命")));
    EXPECT_EQ(groups.GroupOf(QStringLiteral("古今無双")), -1);
    EXPECT_NE(groups.GroupOf(QStringLiteral("古今無類")), groups.GroupOf(QStringLiteral("無二無三")));
}

TEST(NearSynonyms, TheGameCarriesItsTable) {
    // Asked with contains rather than equality, so a group in the built-in table can gain members
    // without breaking this.
    EXPECT_TRUE(BuiltInNearSynonyms().OthersOf(QStringLiteral("佳人薄命")).contains(QStringLiteral("美人薄命")));
    EXPECT_TRUE(BuiltInNearSynonyms().OthersOf(QStringLiteral("万代不易")).contains(QStringLiteral("万世不易")));
}

TEST(NearSynonyms, EveryRowOfTheOverviewNamesTheOthersOfItsGroup) {
    ReviewRecord record;
    for (const char* idiom : {"佳人薄命", "以心伝心", "一意専心"}) {
        ReviewEntry& e = EntryFor(record, QString::fromUtf8(idiom));
        e.Misses = 1;
        e.LastMiss = QDate(2026, 12, 1);
    }
    // 美人薄命 and 無二無三 have no entry in the record, so their appearing shows that partners come from
    // the table and not from what was missed.
    const NearSynonymGroups groups({{"一意専心", "無二無三", "一心不乱"}, {"美人薄命", "佳人薄命"}});
    // Keyed by idiom, so the order of the rows plays no part in the comparison.
    QHash<QString, QStringList> shown;
    for (const ReviewRow& row : OverviewOf(record, QDateTime(QDate(2026, 12, 15), QTime(12, 0)), groups).Rows)
        shown.insert(row.Entry.Idiom, row.NearSynonyms);
    EXPECT_EQ(shown, (QHash<QString, QStringList>{{"佳人薄命", {"美人薄命"}},
                                                  {"以心伝心", {}},
                                                  {"一意専心", {"無二無三", "一心不乱"}}}))
        << "its partners whether met or not";
}

}  // namespace
