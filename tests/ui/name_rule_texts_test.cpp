// The words a row gets for a new name its folder's file system refuses: the refused character
// in the reason, a character without a look by its code, and a summary that counts the rows
// of every character under one reason.
#include <gtest/gtest.h>

#include "ui/row_texts.h"

namespace {

RenameResult refused(RenameFailure failure, char32_t character = 0) {
    RenameResult result;
    result.failure = failure;
    result.character = character;
    return result;
}

TEST(NameRuleTextsTest, EachReasonSaysWhatTheFileSystemRefuses) {
    const struct {
        RenameResult result;
        QString text;
    } cases[] = {
        {refused(RenameFailure::ForbiddenCharacter, U':'),
         QStringLiteral("新文件名含有此文件系统不允许的字符“:”")},
        {refused(RenameFailure::ForbiddenCharacter, U'\\'),
         QStringLiteral("新文件名含有此文件系统不允许的字符“\\”")},
        {refused(RenameFailure::ForbiddenCharacter, U'\t'),
         QStringLiteral("新文件名含有此文件系统不允许的字符“U+0009”")},
        // From the history, which keeps no character.
        {refused(RenameFailure::ForbiddenCharacter),
         QStringLiteral("新文件名含有此文件系统不允许的字符")},
        {refused(RenameFailure::ReservedName), QStringLiteral("新文件名是此文件系统保留的名称")},
        {refused(RenameFailure::TrailingDotOrSpace),
         QStringLiteral("新文件名在此文件系统上不能以“.”或空格结尾")},
        {refused(RenameFailure::NameTooLongForFileSystem),
         QStringLiteral("新文件名对此文件系统太长")},
    };
    for (const auto& c : cases) EXPECT_EQ(failureText(c.result), c.text);
    ReasonNames bar;
    bar.character = U'|';
    EXPECT_EQ(previewLine(PreviewOutcome::ForbiddenCharacter, false, bar, false),
              QStringLiteral("不会改名：新文件名含有此文件系统不允许的字符“|”"));
    ReasonNames question;
    question.character = U'?';
    EXPECT_EQ(shortReason(PreviewOutcome::ForbiddenCharacter, question),
              QStringLiteral("新文件名含有此文件系统不允许的字符“?”"));
    std::array<int64_t, kPreviewOutcomes> counts{};
    counts[static_cast<std::size_t>(PreviewOutcome::Rename)] = 3;
    counts[static_cast<std::size_t>(PreviewOutcome::ForbiddenCharacter)] = 2;
    counts[static_cast<std::size_t>(PreviewOutcome::NameTooLongForFileSystem)] = 1;
    EXPECT_EQ(batchSummary(counts),
              QStringLiteral("将改名 3 个；不会改名 3 个（新文件名含有此文件系统不允许的字符 2，"
                             "新文件名对此文件系统太长 1）"));
}

}  // namespace
