/*
 * Declares Qt Test classes whose private slots are the test cases. Qt Test finds the slots through
 * the meta-object that Q_OBJECT brings in and calls them in the order declared, so a case needs no
 * registration beyond its line here. A slot ending in _data is not a case itself: it fills the
 * table for the slot of the same name without the suffix, which then runs once for each row. The
 * two names must therefore change together. No class declares data members or init and cleanup
 * slots, so cases pass nothing on to each other through the object.
 */
#pragma once
// The window's test classes; test_main.cpp runs them all.

#include <QObject>

namespace tessaly::test {

class WindowListTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpIgnoresAnEarlierRunsFiles();
  void startUpWithoutConverterEndsBeforeShowing();
  void startUpWarnsOfARunningConverter();
  void addingKeepsTheListSortedAndRefusesDuplicates();
  void eachDraftStandsBelowItsProposal();
  void theListsTakeWhatTheWindowGrows();
  void cancellingTheAddDialogChangesNothing();
  void confirmingOnlyListedFilesStillDeletesTheResultFiles();
  void removingAsksAndKeepsTheOthersInOrder();
  void removingEverythingDisablesTheRunAndPacking();
  void listKeysWorkWhateverTheModifiersAndButtons_data();
  void listKeysWorkWhateverTheModifiersAndButtons();
  void deleteWithNothingSelectedDoesNothing();
  void theListsScrollToTheirWidestLine();
  void savingTheInformationListWritesEveryLine();
  void aFailedSaveIsReportedAndTheWindowGoesOn();
};

class WindowAddingTest : public QObject {
  Q_OBJECT

 private slots:
  void droppingListsAsTheAddButtonDoes_data();
  void droppingListsAsTheAddButtonDoes();
  void droppingTwiceListsOnce();
  void aBatchAddedAgainGivesOneBox();
  void everyRefusalOfOneActionIsInOneBox_data();
  void everyRefusalOfOneActionIsInOneBox();
  void aDragWithoutFilesIsNotTaken();
};

class WindowRunTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonStatesFollowEveryEvent_data();
  void buttonStatesFollowEveryEvent();
  void aCleanRunOfTheExamplesEndsInAnUploadArchive();
  void aRunThroughTheOfficeEngineEndsInAnUploadArchive();
  void aFailedRunShowsTheInformationPage();
  void aRunLeavesTheWindowResponsiveAndCanBeCancelled_data();
  void aRunLeavesTheWindowResponsiveAndCanBeCancelled();
  void aConverterThatCannotStartIsToldWithItsReason();
  void packingOffersToOpenTheArchivesFolder();
  void cancellingThePackDialogKeepsEverything();
  void aFolderInUseRefusesTheRunAndPacking();
  void anArchivePathThatIsNoArchiveIsRefusedAndAskedAgain();
  void aSecondRunTakesTheKeptTextsUntilTheSettingIsOff();
  void theEngineWarmsOnceDocumentsAreListedAndTheRunsTakeIt();
};

class WindowResultsTest : public QObject {
  Q_OBJECT

 private slots:
  void eachProposalShowsItsOutcomeAfterARun();
  void eachRowShowsNameFolderAndResultOnTwoLines();
  void aDocumentRemovedAndAddedOrChangedLosesItsMark();
  void theEmptyListSaysWhatToDoAndADragIsFramed();
  void aDocumentsMenuOpensCopiesAndRemoves();
  void selectingAProposalShowsItsOwnLines();
  void openingADocumentLeavesItAsItWas_data();
  void openingADocumentLeavesItAsItWas();
  void aDocumentNoProgramOpensIsReported();
  void runningAgainTakesTheCorrectedDocuments();
  void anEmptiedListForgetsTheMarks();
  void runningAgainWithNothingListedDoesNothing();
  void ctrlOAdds();
};

class WindowMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowComesBackWhereItWas();
  void theAddDialogOpensWhereDocumentsWereLastAdded();
};

// Both cases need a real window manager, since they wait for a window to become active before they
// measure anything.
class WindowSteadinessTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows differ in path depth and number of copies. Each copy of an example text gives a proposal
  // and a draft, so the row with 19 copies lists 38 documents for each example text.
  void aRunWithFindingsLeavesTheWindowAliveAndAtRest_data();
  // Rest means 250 ms without a counted event, tried up to 20 times, followed by a full quiet
  // second.
  void aRunWithFindingsLeavesTheWindowAliveAndAtRest();
  // The question blocks its caller, so a timer set up beforehand measures the box and presses
  // Return from inside the box's own event loop.
  void aQuestionNamingManyDocumentsFitsTheScreen();
};

class WindowPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void iconsHaveAPictureForEachScale_data();
  void iconsHaveAPictureForEachScale();
};

class WorkFolderTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row carries only an index into the case table in work_folder_test.cpp.
  void startUpFindsOrAsksForTheWorkingFolder_data();
  void startUpFindsOrAsksForTheWorkingFolder();
  void theToldFolderIsTheOneWithoutList();
  // Goes through TForm1 itself, where the other cases call ChooseWorkFolder directly.
  void theWindowWorksInTheChosenFolder();
};

class WindowDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void theWorkingFolderIsShownWithItsDepartmentList();
  void aFolderNoOneMayWriteInIsToldWithTheReason();
  void anotherFolderIsChosenInTheWindowAndTheListStays();
  void aPlantedLockIsToldInChineseAndTheWindowGoesOn_data();
  void aPlantedLockIsToldInChineseAndTheWindowGoesOn();
  void aConverterThatCannotStartLeavesTheListReadyToRunAgain();
  void aSettingsFileThatIsNotTheUsersAloneIsNotUsed_data();
  void aSettingsFileThatIsNotTheUsersAloneIsNotUsed();
  void theSettingsFileIsMadePrivate();
  void aRememberedFolderOfAnotherUserIsNotUsed();
  void aSecondStartHandsItsRequestToTheOpenWindow();
  void theOpenWindowListsWhatALaterStartHandsOver();
  void aSocketLeftByADeadWindowIsReplaced();
  void everyButtonShowsTheKeyboardsPlace();
  void qtsOwnTextsFollowTheDesktopsLanguage();
  void helpAndVersionNeedNoDisplay();
};

}  // namespace tessaly::test
