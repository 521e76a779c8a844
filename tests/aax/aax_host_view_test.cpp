// The view of a built deliverable under the stand-in AAX host: its editor
// opens on the host's window and shows what it shows through the VST entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "AaxHostInstance.h"
#include "AaxHostTestSupport.h"
#include "AaxHostView.h"
#include "AaxPluginLibrary.h"
#include "PngIO.h"
#include "VstHost.h"

namespace {

TEST(AaxHostView, EditorOpensInTheHostsWindowAndShowsWhatTheVstEditorShows) {
  const char* file = "TestEditor.so";
  AaxPluginLibrary library;
  std::string error;
  ASSERT_TRUE(library.load(testEffectPath(file), error)) << error;
  // Library, instance and view build on each other in this order and are destroyed in reverse.
  AaxHostInstance instance(library);
  ASSERT_TRUE(instance.create(error)) << error;
  AaxHostView view(library, instance);
  ASSERT_TRUE(view.create(error)) << error;
  ASSERT_EQ(view.initResult(), AAX_SUCCESS);
  EXPECT_EQ(view.acquired, 1);
  // Creating and initialising the view opens nothing; the editor appears only with attach().
  EXPECT_FALSE(view.editorOpen());

  ASSERT_EQ(view.attach(), AAX_SUCCESS);
  ASSERT_TRUE(view.editorOpen());
  view.timerWakeup(0);
  CSurface shown;
  ASSERT_TRUE(view.readPixels(shown, error)) << error;
  CSurface expected;
  ASSERT_TRUE(vstEditorPixels(testEffectPath(file), expected, error)) << error;
  // Sizes are asserted first because std::equal below reads as many pixels from expected as shown
  // holds, and would run past the end of a smaller picture.
  ASSERT_EQ(shown.getWidth(), expected.getWidth());
  ASSERT_EQ(shown.getHeight(), expected.getHeight());
  // Two empty pictures would compare equal, so a width of zero must not pass.
  EXPECT_GT(shown.getWidth(), 0);
  EXPECT_TRUE(std::equal(shown.data(), shown.data() + shown.getWidth() * shown.getHeight(), expected.data()));

  // The snapshot on disk holds the same picture.
  const std::string png = ::testing::TempDir() + "aax_view_snapshot.png";
  ASSERT_TRUE(view.snapshot(png, error)) << error;
  CSurface read;
  ASSERT_TRUE(PngIO::read(png.c_str(), read));
  EXPECT_EQ(read.getWidth(), shown.getWidth());
  EXPECT_TRUE(std::equal(read.data(), read.data() + read.getWidth() * read.getHeight(), shown.data()));
  std::remove(png.c_str());

  // A container of another kind holds no editor; detaching closes it.
  ASSERT_EQ(view.attach(AAX_eViewContainer_Type_NSView), AAX_SUCCESS);
  EXPECT_FALSE(view.editorOpen());
  // The unsuitable container leaves the view usable: attaching to the default kind opens the
  // editor again.
  ASSERT_EQ(view.attach(), AAX_SUCCESS);
  EXPECT_TRUE(view.editorOpen());
  ASSERT_EQ(view.detach(), AAX_SUCCESS);
  EXPECT_FALSE(view.editorOpen());
}

TEST(AaxHostView, ViewWithoutHostObjectStaysUnattached) {
  AaxPluginLibrary library;
  std::string error;
  ASSERT_TRUE(library.load(testEffectPath("TestEditor.so"), error)) << error;
  AaxHostInstance instance(library);
  ASSERT_TRUE(instance.create(error)) << error;
  AaxHostView view(library, instance);
  // The false withholds the host object. create() still succeeds, and the error appears in
  // initResult().
  ASSERT_TRUE(view.create(error, false)) << error;
  EXPECT_EQ(view.initResult(), AAX_ERROR_NULL_ARGUMENT);
  EXPECT_EQ(view.acquired, 0);
  EXPECT_EQ(view.attach(), AAX_SUCCESS);
  EXPECT_FALSE(view.editorOpen());
  AAX_Point size;
  // Without a host object the view has no size to give and must answer with an error rather than
  // fill in a value.
  EXPECT_EQ(view.gui()->GetViewSize(&size), AAX_ERROR_NULL_OBJECT);
}

}  // namespace
