#include "shell/lesson_loading.h"

#include "content/content_resource.h"
#include "platform/message_box.h"

LessonText* LoadLessonShowingErrors(int n) {
  LoadError error = LoadOk;
  LessonText* text = LoadLesson(n, &error);
  if (error == LoadErrorBuffer) PlatMessageBox(nullptr, u"UnCompress() buffer error!", nullptr, PlatMbOk);
  return text;
}
