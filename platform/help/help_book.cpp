// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/help_book.h"

#include <QRegularExpression>
#include <QString>

namespace {

QString Decode(QString text) {
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
    // The ampersand comes last so that nothing is decoded twice: &amp;lt; must end as the text
    // &lt; and not as a less-than sign.
    return text.replace("&amp;", "&");
}

QString PlainText(const QString& html) {
    static const QRegularExpression tag("<[^>]*>");
    // Tags go before entities are decoded, or an escaped less-than sign in a heading would be
    // taken for the start of a tag. Line breaks and runs of blanks become one blank.
    return Decode(QString(html).remove(tag)).simplified();
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The body of the document, or the whole text when it has no <body>.
QString BodyOf(const QString& html) {
    static const QRegularExpression open("<body[^>]*>", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close("</body\\s*>", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = open.match(html);
    const qsizetype from = start.hasMatch() ? start.capturedEnd() : 0;
    const QRegularExpressionMatch end = close.match(html, from);
    // Without a closing tag the length is -1, which makes mid() take everything to the end.
    return html.mid(from, end.hasMatch() ? end.capturedStart() - from : -1);
}

std::string TitleOf(const QString& html) {
    // Inverted greediness stops the match at the first closing tag, and the dot option lets a
    // title run over several lines.
    static const QRegularExpression title("<title[^>]*>(.*)</title\\s*>",
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch match = title.match(html);
    return match.hasMatch() ? Utf8(PlainText(match.captured(1))) : std::string();
}

std::vector<std::string> KeywordsOf(const QString& topicHtml) {
    // Matches only when name comes before content and both values stand in double quotes.
    static const QRegularExpression meta(
        "<meta\\s+name\\s*=\\s*\"keywords\"\\s+content\\s*=\\s*\"([^\"]*)\"[^>]*>",
        QRegularExpression::CaseInsensitiveOption);
    std::vector<std::string> keywords;
    QRegularExpressionMatchIterator matches = meta.globalMatch(topicHtml);
    while (matches.hasNext()) {
        // Decoded before splitting, because an entity itself ends in a semicolon: "Cut &amp;
        // Paste; Undo" gives "Cut & Paste" and "Undo", where splitting first would cut the first
        // keyword in two.
        for (const QString& keyword : Decode(matches.next().captured(1)).split(';')) {
            const QString trimmed = keyword.trimmed();
            if (!trimmed.isEmpty()) {
                keywords.push_back(Utf8(trimmed));
            }
        }
    }
    return keywords;
}

HelpTopic TopicFrom(const QString& topicHtml) {
    static const QRegularExpression heading("<h2([^>]*)>(.*)</h2\\s*>",
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::InvertedGreedinessOption);
    static const QRegularExpression id("\\bid\\s*=\\s*\"([^\"]*)\"",
                                       QRegularExpression::CaseInsensitiveOption);
    HelpTopic topic;
    const QRegularExpressionMatch match = heading.match(topicHtml);
    // A piece whose heading is never closed gets an empty id and title but keeps its keywords and
    // text.
    if (match.hasMatch()) {
        const QRegularExpressionMatch idMatch = id.match(match.captured(1));
        if (idMatch.hasMatch()) {
            topic.id = Utf8(idMatch.captured(1));
        }
        topic.title = Utf8(PlainText(match.captured(2)));
    }
    topic.keywords = KeywordsOf(topicHtml);
    topic.html = Utf8(topicHtml);
    return topic;
}

}  // namespace

HelpBook ParseHelpBook(const std::string& html) {
    static const QRegularExpression topicStart("<h2\\b", QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size()));
    const QString body = BodyOf(text);
    HelpBook book;
    book.title = TitleOf(text);
    std::vector<qsizetype> starts;
    QRegularExpressionMatchIterator matches = topicStart.globalMatch(body);
    while (matches.hasNext()) {
        starts.push_back(matches.next().capturedStart());
    }
    book.contents = Utf8(body.left(starts.empty() ? body.size() : starts.front()));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A topic ends where the next begins: with headings at 120 and 300 in a body of 500
        // characters, the contents page takes the first 120, and the topics take 180 and 200.
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : body.size();
        book.topics.push_back(TopicFrom(body.mid(starts[i], end - starts[i])));
    }
    return book;
}

std::optional<std::size_t> FindTopicByPartialKey(const HelpBook& book, const std::string& key) {
    const QString wanted = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    // Every keyword begins with the empty string, so without this test an empty key would find the
    // first topic that has a keyword.
    if (wanted.isEmpty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < book.topics.size(); ++i) {
        for (const std::string& keyword : book.topics[i].keywords) {
            if (QString::fromUtf8(keyword.c_str()).startsWith(wanted, Qt::CaseInsensitive)) {
                return i;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FindTopicById(const HelpBook& book, const std::string& id) {
    for (std::size_t i = 0; i < book.topics.size(); ++i) {
        // Topics without an id hold an empty one, which an empty id must not match. The comparison
        // is exact, case included.
        if (!id.empty() && book.topics[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<std::string> HelpFileCandidates(const std::string& name, const std::string& programDir,
                                            const std::string& dataDir) {
    if (name.find('/') != std::string::npos) {
        return {name};
    }
    return {programDir + "/" + name, dataDir + "/" + name};
}
