/*
 * Turns one captured BMP frame into a DICOM file and sends one such file to a receiver, both
 * through DCMTK. Coverttodcm reads the picture, fills a dataset from the arguments and the shared
 * study and series values, and brings the result into place by a rename; dcmfileSend reads a
 * finished file back and stores it over an association opened for it alone. Neither calls the
 * other: the path of the file is what links them. Both start with PrepareDcmtk and report failure
 * by returning 0 with a text in error. The send limits are the one setting kept between calls.
 */
#include "imaging/dicom/dicomfile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTime>
#include <csignal>
#include <mutex>

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/diutil.h>
#include <dcmtk/dcmnet/scu.h>
#include <dcmtk/oflog/oflog.h>

namespace imaging {

namespace {

// Shared by the sends of the whole process. dcmfileSend copies the values into its DcmSCU before
// connecting, so a change reaches the next send and not one already set up.
SendTimeouts g_timeouts;

// DCMTK speaks only through our results: its own log stays quiet below errors,
// and a receiver that drops the line must not end the program by SIGPIPE.
void PrepareDcmtk() {
    static std::once_flag once;
    // Both settings are process-wide, so they are made once, at the first conversion or send,
    // however many calls follow.
    std::call_once(once, [] {
        OFLog::configure(OFLogger::FATAL_LOG_LEVEL);
        std::signal(SIGPIPE, SIG_IGN);
    });
}

// The name is encoded the way QFile encodes it, so that DCMTK opens the same file as the Qt calls
// here even when the path holds Chinese characters.
OFFilename FileName(const QString& path) { return OFFilename(QFile::encodeName(path).constData()); }

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

// "yyyy-MM-dd" as DA, "HH:mm:ss" as TM; "" when the text names no date or time.
QByteArray DicomDate(const QString& text) {
    // "2024-03-05" gives "20240305"; "2024-02-30" or "2024/03/05" gives no valid date and so an
    // empty value, which is written as an empty element instead of failing the conversion.
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray();
}
QByteArray DicomTime(const QString& text) {
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HHmmss")).toLatin1() : QByteArray();
}
// A moment as DA and TM; "" when there is none.
QByteArray DicomDate(const QDateTime& moment) {
    return moment.isValid() ? moment.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray();
}
QByteArray DicomTime(const QDateTime& moment) {
    return moment.isValid() ? moment.toString(QStringLiteral("HHmmss")).toLatin1() : QByteArray();
}

// Sets one text element, replacing an earlier value of the same tag. An empty value still creates
// the element, with zero length. On failure the error names the tag and DCMTK's reason.
bool Put(DcmDataset* ds, const DcmTagKey& tag, const QByteArray& value, QString* error) {
    const OFCondition c = ds->putAndInsertString(tag, value.constData());
    if (c.bad()) {
        if (error) *error = QStringLiteral("%1: %2").arg(DcmTag(tag).getTagName(), c.text());
        return false;
    }
    return true;
}

void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

}  // namespace

QString NewDicomUid() {
    // DCMTK needs a caller's buffer here; a UID has at most 64 characters, so 100 leaves room for
    // the closing zero.
    char uid[100];
    dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
    return QString::fromLatin1(uid);
}

// The text is compared exactly as given, without trimming, so only the bare character gives M or
// F.
QString DicomSexCode(const QString& sex) {
    if (sex == QStringLiteral("男")) return QStringLiteral("M");
    if (sex == QStringLiteral("女")) return QStringLiteral("F");
    return QStringLiteral("O");
}

// Works in three stages: checks and pixel copy, dataset in memory, then the disk. Nothing is
// written before the dataset is complete, so the early returns have no file to clean up.
short Coverttodcm(const DicomImageArgs& args, const DicomStudySeries& series, QString* error) {
    PrepareDcmtk();
    // exists() follows a link and says no when its target is gone; the second test catches such a
    // dangling link, whose name is taken all the same.
    if (QFileInfo::exists(args.outputPath) || QFileInfo(args.outputPath).isSymLink()) {
        SetError(error, QStringLiteral("file exists: ") + args.outputPath);
        return 0;
    }
    QImage picture;
    if (!picture.load(args.sourcePath, "BMP") || picture.isNull()) {
        SetError(error, QStringLiteral("cannot read the picture ") + args.sourcePath);
        return 0;
    }
    // RGB888 holds each pixel as the three bytes red, green, blue. That is the layout the dataset
    // declares below: RGB, three samples, planar configuration 0, eight bits. Change one and the
    // others must follow.
    picture = picture.convertToFormat(QImage::Format_RGB888);
    const int rows = picture.height(), columns = picture.width();
    // Rows and Columns are 16-bit elements, so 65535 is the largest side; past this test the casts
    // to Uint16 below lose nothing.
    if (rows > 0xFFFF || columns > 0xFFFF) {
        SetError(error, QStringLiteral("picture too large"));
        return 0;
    }
    // QImage pads each scan line to a multiple of four bytes, DICOM pixel data has no padding. A
    // picture 5 pixels wide has 15 bytes of colour in a 16-byte line, so the lines are copied one
    // by one, columns * 3 bytes each.
    QByteArray pixels;
    pixels.reserve(rows * columns * 3);
    for (int y = 0; y < rows; ++y)
        pixels.append(reinterpret_cast<const char*>(picture.constScanLine(y)), columns * 3);

    const QByteArray date = DicomDate(args.date), time = DicomTime(args.time);
    const QByteArray studyDate = DicomDate(series.studyTime), studyTime = DicomTime(series.studyTime);
    const QByteArray seriesDate = DicomDate(series.seriesTime), seriesTime = DicomTime(series.seriesTime);
    // Each file is an object of its own and needs its own instance UID; study and series UIDs come
    // from the caller, which is what groups the files.
    const QString sopInstance = NewDicomUid();

    DcmFileFormat file;
    DcmDataset* ds = file.getDataset();
    const struct {
        DcmTagKey tag;
        QByteArray value;
    } texts[] = {
        {DCM_SpecificCharacterSet, "ISO_IR 192"},
        {DCM_ImageType, "DERIVED\\SECONDARY"},
        {DCM_SOPClassUID, UID_SecondaryCaptureImageStorage},
        {DCM_SOPInstanceUID, sopInstance.toLatin1()},
        {DCM_StudyDate, studyDate},
        {DCM_SeriesDate, seriesDate},
        {DCM_ContentDate, date},
        {DCM_StudyTime, studyTime},
        {DCM_SeriesTime, seriesTime},
        {DCM_ContentTime, time},
        {DCM_AccessionNumber, ""},
        {DCM_Modality, Utf8(args.modality)},
        {DCM_Laterality, ""},
        {DCM_ConversionType, "DV"},
        {DCM_Manufacturer, ""},
        {DCM_InstitutionName, Utf8(args.institution)},
        {DCM_ReferringPhysicianName, ""},
        {DCM_PatientName, Utf8(args.patientName)},
        {DCM_PatientID, Utf8(args.examNumber)},
        {DCM_PatientBirthDate, ""},
        {DCM_PatientSex, DicomSexCode(args.sex).toLatin1()},
        {DCM_StudyInstanceUID, series.studyUid.toLatin1()},
        {DCM_SeriesInstanceUID, series.seriesUid.toLatin1()},
        {DCM_StudyID, Utf8(args.studyId)},
        {DCM_SeriesNumber, Utf8(args.seriesNumber)},
        {DCM_InstanceNumber, Utf8(args.instanceNumber)},
        {DCM_PatientOrientation, ""},
        {DCM_PhotometricInterpretation, "RGB"},
    };
    // ISO_IR 192 in the table declares UTF-8 and must stay in step with Utf8(), which encodes the
    // free texts. args.seriesId has no entry: the series is identified by series.seriesUid and its
    // number.
    for (const auto& t : texts)
        if (!Put(ds, t.tag, t.value, error)) return 0;
    const struct {
        DcmTagKey tag;
        Uint16 value;
    } numbers[] = {
        {DCM_SamplesPerPixel, 3},
        {DCM_PlanarConfiguration, 0},
        {DCM_Rows, static_cast<Uint16>(rows)},
        {DCM_Columns, static_cast<Uint16>(columns)},
        {DCM_BitsAllocated, 8},
        {DCM_BitsStored, 8},
        {DCM_HighBit, 7},
        {DCM_PixelRepresentation, 0},
    };
    for (const auto& n : numbers) {
        if (ds->putAndInsertUint16(n.tag, n.value).bad()) {
            SetError(error, QStringLiteral("cannot set ") + DcmTag(n.tag).getTagName());
            return 0;
        }
    }
    if (ds->putAndInsertUint8Array(DCM_PixelData, reinterpret_cast<const Uint8*>(pixels.constData()),
                                   static_cast<unsigned long>(pixels.size()))
            .bad()) {
        SetError(error, QStringLiteral("cannot set the pixel data"));
        return 0;
    }

    // Written beside the target and renamed into place, so that a file of the
    // target's name is always a whole one.
    const QString part = args.outputPath + QStringLiteral(".part");
    // Clears a part file left by an interrupted conversion to the same target.
    QFile::remove(part);
    const OFCondition saved = file.saveFile(FileName(part), EXS_LittleEndianExplicit);
    if (saved.bad()) {
        QFile::remove(part);
        SetError(error, QString::fromLatin1(saved.text()));
        return 0;
    }
    // QFile::rename does not replace an existing file, so a target that appeared after the check
    // at the top is kept and this conversion fails instead.
    if (!QFile::rename(part, args.outputPath)) {
        QFile::remove(part);
        SetError(error, QStringLiteral("cannot rename ") + part);
        return 0;
    }
    return 1;
}

void SetSendTimeouts(const SendTimeouts& timeouts) { g_timeouts = timeouts; }

int dcmfileSend(const QString& host, qint32 port, const QString& calledAe, const QString& callingAe,
                const QString& file, QString* error) {
    PrepareDcmtk();
    // Checked before the cast to Uint16 further down, which would turn 65537 into port 1.
    if (port < 1 || port > 65535) {
        SetError(error, QStringLiteral("port out of range"));
        return 0;
    }
    DcmFileFormat dicom;
    // Loaded only to learn the SOP class and transfer syntax that the association must offer; the
    // sending call is given the file name and reads the file itself.
    OFCondition c = dicom.loadFile(FileName(file));
    if (c.bad()) {
        SetError(error, QString::fromLatin1(c.text()));
        return 0;
    }
    OFString sopClass;
    dicom.getDataset()->findAndGetOFString(DCM_SOPClassUID, sopClass);
    if (sopClass.empty()) {
        SetError(error, QStringLiteral("no SOP class"));
        return 0;
    }
    const char* fileSyntax = DcmXfer(dicom.getDataset()->getOriginalXfer()).getXferID();

    DcmSCU scu;
    scu.setAETitle(callingAe.toLatin1().constData());
    scu.setPeerAETitle(calledAe.toLatin1().constData());
    scu.setPeerHostName(host.toLatin1().constData());
    scu.setPeerPort(static_cast<Uint16>(port));
    scu.setConnectionTimeout(g_timeouts.connect);
    scu.setACSETimeout(static_cast<Uint32>(g_timeouts.association));
    scu.setDIMSETimeout(static_cast<Uint32>(g_timeouts.store));
    // The DIMSE timeout counts only in non-blocking mode; in blocking mode a silent receiver would
    // hold the send without limit.
    scu.setDIMSEBlockingMode(DIMSE_NONBLOCKING);
    OFList<OFString> syntaxes;
    syntaxes.push_back(fileSyntax);
    // The file's own syntax is offered first, and Explicit Little Endian is added only when it is
    // a different one. A file from Coverttodcm is thus offered as explicit, then implicit.
    if (OFString(fileSyntax) != UID_LittleEndianExplicitTransferSyntax)
        syntaxes.push_back(UID_LittleEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_LittleEndianImplicitTransferSyntax);
    scu.addPresentationContext(sopClass, syntaxes);

    c = scu.initNetwork();
    if (c.good()) c = scu.negotiateAssociation();
    if (c.bad()) {
        SetError(error, QString::fromLatin1(c.text()));
        return 0;
    }
    // Looks for a context accepted with the file's own syntax first, then for one with another
    // syntax; 0 means that none was accepted. The association is open by now, so the failures from
    // here on must abort it.
    const T_ASC_PresentationContextID presId = scu.findAnyPresentationContextID(sopClass, fileSyntax);
    if (presId == 0) {
        scu.abortAssociation();
        SetError(error, QStringLiteral("the receiver accepts no presentation context"));
        return 0;
    }
    // Lets DCMTK convert the dataset when the receiver accepted a syntax other than the file's;
    // without it such a send would fail.
    scu.setDatasetConversionMode(OFTrue);
    // Starts as a value that counts as failure below. The condition tells whether the exchange
    // worked, status what the receiver answered, and both must be good.
    Uint16 status = 0xFFFF;
    c = scu.sendSTORERequest(presId, FileName(file), nullptr, status);
    if (c.bad()) {
        scu.abortAssociation();
        SetError(error, QString::fromLatin1(c.text()));
        return 0;
    }
    // The receiver has answered, so the association ends in the orderly way even if the answer
    // turns out to be a refusal. By the mask, 0xB007 becomes 0xB000 and passes, while 0xA700
    // becomes 0xA000 and is reported.
    scu.releaseAssociation();
    // Success, or a warning (0xB000, 0xB006, 0xB007): the object was stored.
    if (status != 0x0000 && (status & 0xF000) != 0xB000) {
        SetError(error, QStringLiteral("C-STORE status 0x%1").arg(status, 4, 16, QLatin1Char('0')));
        return 0;
    }
    return 1;
}

}  // namespace imaging
