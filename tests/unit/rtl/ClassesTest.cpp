/*
 * Exercises the string list through its public calls: editing, lookup, name and value lines, and
 * conversion to and from text. Two helpers turn a list, or a parsed text, into a plain vector so
 * that whole results can be compared at once. The settings for case, delimiter, separator, sorting
 * and duplicates belong to the list and change what later calls do.
 */
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

std::vector<std::string> Items(const TStringList& l) { return {l.begin(), l.end()}; }

// Sets both delimiter options before the text, since parsing happens inside SetDelimitedText and
// uses the values found then.
std::vector<std::string> Parse(const std::string& text, char delimiter = ',', bool strict = false)
{
    TStringList l;
    l.Delimiter = delimiter;
    l.StrictDelimiter = strict;
    l.SetDelimitedText(text);
    return Items(l);
}

using V = std::vector<std::string>;

} // namespace

TEST(TStringList, EditingAndBounds)
{
    TStringList l;
    EXPECT_EQ(l.Add("b"), 0);
    EXPECT_EQ(l.Add("c"), 1);
    l.Insert(0, "a");
    EXPECT_EQ(Items(l), (V{"a", "b", "c"}));
    l.Delete(1);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l[1], "c");
    l.Put(1, "d");
    EXPECT_EQ(l.Get(1), "d");
    try {
        (void)l[5];
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
        // Caught as EListError, but the class name reported is that of the string list's own
        // error.
        EXPECT_STREQ(e.ClassName(), "EStringListError");
    }
    EXPECT_THROW(l.Delete(-1), EListError);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(TStringList, IndexOfFollowsCaseSensitive)
{
    TStringList l;
    l.Add("ação");
    l.Add("Beta");
    EXPECT_EQ(l.IndexOf("AÇÃO"), 0);
    EXPECT_EQ(l.IndexOf("beta"), 1);
    // Case is ignored for accented letters as well, but the accents still count.
    EXPECT_EQ(l.IndexOf("acao"), -1);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("AÇÃO"), -1);
    EXPECT_EQ(l.IndexOf("Beta"), 1);
}

TEST(TStringList, NameValueLines)
{
    TStringList l;
    l.SetValues("Qtd", "5");
    l.SetValues("Nome", "a=b");
    l.Add("solta");
    EXPECT_EQ(l.Values("qtd"), "5");
    EXPECT_EQ(l.Values("NOME"), "a=b");
    EXPECT_EQ(l.IndexOfName("nome"), 1);
    EXPECT_EQ(l.Names(1), "Nome");
    EXPECT_EQ(l.ValueFromIndex(1), "a=b");
    // A line without the separator has neither a name nor a value.
    EXPECT_EQ(l.Names(2), "");
    EXPECT_EQ(l.ValueFromIndex(2), "");
    EXPECT_EQ(l.Values("x"), "");
    l.SetValues("QTD", "6");
    // The line is replaced where it stood and takes the new spelling of the name.
    EXPECT_EQ(l[0], "QTD=6");
    // Setting an empty value removes the line, which leaves "Nome" and "solta".
    l.SetValues("qtd", "");
    EXPECT_EQ(l.IndexOfName("Qtd"), -1);
    EXPECT_EQ(l.Count(), 2);
    l.NameValueSeparator = ':';
    l.Add("k:v");
    EXPECT_EQ(l.Values("K"), "v");
}

TEST(TStringList, TextLines)
{
    TStringList l;
    // CR LF, LF and CR alone each end a line, and the final break adds no empty line.
    l.SetText("a\r\nb\nc\rd\r\n");
    EXPECT_EQ(Items(l), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\nd\r\n");
    l.SetText("x\n\ny");
    EXPECT_EQ(Items(l), (V{"x", "", "y"}));
    l.SetText("");
    EXPECT_EQ(l.Count(), 0);
}

TEST(TStringList, DelimitedTextParsing)
{
    EXPECT_EQ(Parse("RJ, SP"), (V{"RJ", "SP"}));
    // Without strict mode a blank separates items just as the delimiter does.
    EXPECT_EQ(Parse("São Paulo,RJ"), (V{"São", "Paulo", "RJ"}));
    EXPECT_EQ(Parse("\"São Paulo\",RJ"), (V{"São Paulo", "RJ"}));
    EXPECT_EQ(Parse("\"a,b\" , c"), (V{"a,b", "c"}));
    EXPECT_EQ(Parse("\"a\"\"b\",c"), (V{"a\"b", "c"}));
    EXPECT_EQ(Parse("a,,b"), (V{"a", "", "b"}));
    // A trailing delimiter announces one more item, which is empty.
    EXPECT_EQ(Parse("a,"), (V{"a", ""}));
    EXPECT_EQ(Parse("  a"), (V{"a"}));
    EXPECT_EQ(Parse(""), (V{}));
    // An unclosed quote takes the rest of the text.
    EXPECT_EQ(Parse("\"open"), (V{"open"}));
    EXPECT_EQ(Parse("São Paulo;RJ", ';', true), (V{"São Paulo", "RJ"}));
    EXPECT_EQ(Parse(" a ; b ", ';', true), (V{" a ", " b "}));
    EXPECT_EQ(Parse("a;\"b;c\";d", ';', true), (V{"a", "b;c", "d"}));
}

TEST(TStringList, DelimitedTextWriting)
{
    TStringList l;
    for (const char* s : {"a b", "c,d", "e\"f", "g", ""})
        l.Add(s);
    // Items with a blank, the delimiter or a quote are quoted, with inner quotes doubled. The
    // empty last item shows only as the trailing comma.
    EXPECT_EQ(l.DelimitedText(), "\"a b\",\"c,d\",\"e\"\"f\",g,");
    EXPECT_EQ(l.CommaText(), l.DelimitedText());
    TStringList back;
    back.SetCommaText(l.CommaText());
    EXPECT_EQ(Items(back), Items(l));

    TStringList one;
    one.Add("");
    // A lone empty item is written as a pair of quotes, because empty text parses to no items at
    // all.
    EXPECT_EQ(one.DelimitedText(), "\"\"");

    TStringList strict;
    strict.Delimiter = ';';
    strict.StrictDelimiter = true;
    strict.Add("a b");
    strict.Add("c;d");
    // In strict mode a blank is ordinary text, so only the item holding the delimiter is quoted.
    EXPECT_EQ(strict.DelimitedText(), "a b;\"c;d\"");
}

TEST(TStringList, SortedListsAndDuplicates)
{
    TStringList l;
    l.Add("acz");
    l.Add("ação");
    l.Add("Abc");
    l.SetSorted(true);
    EXPECT_EQ(Items(l), (V{"Abc", "ação", "acz"})); // accents and case are secondary to the letters
    EXPECT_EQ(l.Add("abd"), 1);
    EXPECT_EQ(l.Add("ABC"), 0); // dupIgnore gives the line already there
    EXPECT_EQ(l.Count(), 4);
    EXPECT_EQ(l.IndexOf("AÇÃO"), 2);
    int at = -1;
    EXPECT_FALSE(l.Find("b", at));
    // On a miss, Find returns the insertion position: "b" sorts after all four entries.
    EXPECT_EQ(at, 4);
    EXPECT_THROW(l.Insert(0, "x"), EListError);
    try {
        l.Put(0, "x");
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "Operation not allowed on sorted list");
    }
    l.Duplicates = dupError;
    try {
        l.Add("acz");
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "String list does not allow duplicates");
    }
    l.Duplicates = dupAccept;
    l.Add("acz");
    EXPECT_EQ(l.Count(), 5);

    TStringList values;
    values.SetSorted(true);
    values.SetValues("b", "1");
    values.SetValues("a", "2");
    values.SetValues("b", "3");
    // Updating "b" keeps the list sorted and unique, although Put itself is refused on a sorted
    // list.
    EXPECT_EQ(Items(values), (V{"a=2", "b=3"}));
}
