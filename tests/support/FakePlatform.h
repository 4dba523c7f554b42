// Scripted platform services for tests: notices and questions are recorded and
// answered from a script, the file dialog returns scripted choices, the cursor and
// the URL opener only record, the clock gives a set date and the text dialog types
// scripted texts. Installing one replaces Services()' pointers for
// the lifetime of the object and puts the previous ones back afterwards.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform.h"

namespace Testing {

class TFakePlatform final : public Platform::IMessages,
                            public Platform::IFileDialogs,
                            public Platform::ICursor,
                            public Platform::IUrlOpener,
                            public Platform::IClock,
                            public Platform::ITextInput {
 public:
  struct TQuestion {
    std::string Text;
    Platform::TButtons Buttons;
  };

  TFakePlatform() : saved_(Platform::Services()) {
    Platform::TServices& services = Platform::Services();
    services.Messages = this;
    services.FileDialogs = this;
    services.Cursor = this;
    services.UrlOpener = this;
    services.Clock = this;
    services.TextInput = this;
  }
  ~TFakePlatform() override { Platform::Services() = saved_; }
  TFakePlatform(const TFakePlatform&) = delete;
  TFakePlatform& operator=(const TFakePlatform&) = delete;

  // Notices shown, in order.
  std::vector<std::string> Messages;
  // Questions asked, in order, and the answers to give (Cancel when the script runs out).
  std::vector<TQuestion> Questions;
  std::deque<Platform::TModalResult> Answers;
  // Dialogs run (a copy of their settings at the time), and the choices to make:
  // a file name, or std::nullopt for Cancel (also when the script runs out).
  std::vector<Platform::TOpenDialogSettings> Dialogs;
  std::deque<std::optional<std::string>> DialogChoices;
  // Runs while each dialog is open, as another program could act meanwhile.
  std::function<void()> WhileDialogRuns;
  // Cursor changes and URLs opened.
  std::vector<Platform::TCursor> CursorChanges;
  Platform::TCursor Cursor = Platform::TCursor::Default;
  std::vector<std::string> OpenedUrls;
  // The date the clock gives.
  Platform::TDate Date{2026, 12, 23};
  // Prompts of the text dialogs run, and the texts to type: a text, or std::nullopt
  // for Cancel (also when the script runs out).
  std::vector<std::string> TextPrompts;
  std::deque<std::optional<std::string>> TypedTexts;

  void ShowMessage(const std::string& text) override { Messages.push_back(text); }

  Platform::TModalResult Confirm(const std::string& text, Platform::TButtons buttons) override {
    Questions.push_back({text, buttons});
    if (Answers.empty()) return Platform::TModalResult::Cancel;
    const Platform::TModalResult answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  bool RunOpenDialog(Platform::TOpenDialogSettings& dialog) override {
    Dialogs.push_back(dialog);
    if (WhileDialogRuns) WhileDialogRuns();
    std::optional<std::string> choice;
    if (!DialogChoices.empty()) {
      choice = DialogChoices.front();
      DialogChoices.pop_front();
    }
    if (!choice) return false;
    dialog.FileName = *choice;
    return true;
  }

  Platform::TCursor GetCursor() override { return Cursor; }
  void SetCursor(Platform::TCursor cursor) override {
    Cursor = cursor;
    CursorChanges.push_back(cursor);
  }

  void OpenUrl(const std::string& url) override { OpenedUrls.push_back(url); }

  Platform::TDate Today() override { return Date; }

  std::optional<std::string> AskText(const std::string& prompt) override {
    TextPrompts.push_back(prompt);
    if (TypedTexts.empty()) return std::nullopt;
    std::optional<std::string> text = TypedTexts.front();
    TypedTexts.pop_front();
    return text;
  }

 private:
  Platform::TServices saved_;
};

}  // namespace Testing
